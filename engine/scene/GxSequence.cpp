/*
 * Builds and runs a pair of finite-time actions back to back. The variadic and array creators fold
 * longer lists from the left into nested pairs, and a single action is padded with an ExtraAction.
 * startWithTarget records the fraction of the duration taken by the first action. update maps the
 * sequence's progress onto one inner action: it finishes the first before starting the second, and
 * takes the second back to its start when progress moves back. last_ records which inner action
 * was started, so stop reaches only that one.
 */
#include "engine/scene/GxSequence.h"

#include "engine/core/GxArray.h"
#include "engine/scene/ExtraAction.h"

namespace gx {

// Balances the retains taken by initWithTwoActions; both slots stay null when it never succeeded.
GxSequence::~GxSequence() {
    for (GxFiniteTimeAction* action : actions_) {
        gxReleaseIfHeld(action);
    }
}

GxSequence* GxSequence::createWithTwoActions(GxFiniteTimeAction* first, GxFiniteTimeAction* second) {
    auto* sequence = new GxSequence();
    // The sequence is autoreleased only when init succeeds; a null action makes this return null.
    return gxAutoreleaseIfInitialized(sequence, sequence->initWithTwoActions(first, second));
}

GxSequence* GxSequence::create(GxFiniteTimeAction* first, ...) {
    va_list rest;
    va_start(rest, first);
    GxSequence* sequence = createWithVariableList(first, rest);
    va_end(rest);
    return sequence;
}

GxSequence* GxSequence::createWithVariableList(GxFiniteTimeAction* first, va_list rest) {
    if (first == nullptr) {
        return nullptr;
    }
    // The list must end with a null. A lone first action is paired with an ExtraAction so the
    // sequence still has two parts.
    GxFiniteTimeAction* next = va_arg(rest, GxFiniteTimeAction*);
    if (next == nullptr) {
        return createWithTwoActions(first, ExtraAction::create());
    }
    GxSequence* folded = createWithTwoActions(first, next);
    // Example: A, B, C, null gives ((A, B), C), and the outer duration is the sum of all three.
    while ((next = va_arg(rest, GxFiniteTimeAction*)) != nullptr) {
        folded = createWithTwoActions(folded, next);
    }
    return folded;
}

GxSequence* GxSequence::create(GxArray* actions) {
    const uint32_t count = actions != nullptr ? actions->count() : 0;
    if (count == 0) {
        return nullptr;
    }
    auto* first = static_cast<GxFiniteTimeAction*>(actions->objectAtIndex(0));
    if (count == 1) {
        return createWithTwoActions(first, ExtraAction::create());
    }
    GxSequence* folded = createWithTwoActions(first, static_cast<GxFiniteTimeAction*>(actions->objectAtIndex(1)));
    // Same left fold as the variadic form; entries are cast without a type check.
    for (uint32_t index = 2; index < count; ++index) {
        folded = createWithTwoActions(folded, static_cast<GxFiniteTimeAction*>(actions->objectAtIndex(index)));
    }
    return folded;
}

bool GxSequence::initWithTwoActions(GxFiniteTimeAction* first, GxFiniteTimeAction* second) {
    if (first == nullptr || second == nullptr) {
        return false;
    }
    // The duration is the sum of both, so split_ later works out to first / (first + second).
    initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    // Both new actions are retained before the old pair is released, so passing an action that is
    // already held keeps it alive.
    for (GxFiniteTimeAction* old : actions_) {
        gxReleaseIfHeld(old);
    }
    actions_[0] = first;
    actions_[1] = second;
    return true;
}

GxObject* GxSequence::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxSequence>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    auto* firstCopy = static_cast<GxFiniteTimeAction*>(actions_[0]->copy()->autorelease());
    auto* secondCopy = static_cast<GxFiniteTimeAction*>(actions_[1]->copy()->autorelease());
    copy->initWithTwoActions(firstCopy, secondCopy);
    return copy;
}

void GxSequence::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    // Example: a first action of 1 s and a second of 3 s give split_ 0.25.
    split_ = actions_[0]->getDuration() / getDuration();
    last_ = kNoneRunYet;
}

void GxSequence::stop() {
    if (last_ != kNoneRunYet) {
        actions_[last_]->stop();
    }
    GxActionInterval::stop();
}

void GxSequence::update(float progress) {
    int current = 0;
    float localProgress = 1.0f;
    if (progress < split_) {
        current = 0;
        // Example: with split_ 0.25, progress 0.1 gives a local progress of 0.4.
        localProgress = split_ != 0.0f ? progress / split_ : 1.0f;
        if (last_ == 1) {
            // Moving back into the first action: undo the second one.
            actions_[1]->update(0.0f);
            actions_[1]->stop();
        }
    } else {
        current = 1;
        // Example: with split_ 0.25, progress 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. A split of
        // 1 leaves the second action at its end.
        localProgress = split_ == 1.0f ? 1.0f : (progress - split_) / (1.0f - split_);
        if (last_ == kNoneRunYet) {
            // The first action never ran (it is instant, or the first update came past the split):
            // it still runs to its end before the second starts.
            actions_[0]->startWithTarget(getTarget());
            actions_[0]->update(1.0f);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The first action is taken to its end before the switch, so a frame that jumps past
            // the split still leaves it in its final state.
            actions_[0]->update(1.0f);
            actions_[0]->stop();
        }
    }

    // An instant action in second place runs once even though the sequence keeps updating.
    if (current == last_ && actions_[current]->isDone()) {
        return;
    }
    // The inner action is started only on a switch, so the second one starts again after progress
    // has moved back into the first.
    if (current != last_) {
        actions_[current]->startWithTarget(getTarget());
    }
    actions_[current]->update(localProgress);
    last_ = current;
}

GxFiniteTimeAction* GxSequence::reverse() {
    // The order is swapped: the reversed second action runs first.
    GxFiniteTimeAction* secondReversed = actions_[1]->reverse();
    GxFiniteTimeAction* firstReversed = actions_[0]->reverse();
    if (secondReversed == nullptr || firstReversed == nullptr) {
        return nullptr;
    }
    return createWithTwoActions(secondReversed, firstReversed);
}

}  // namespace gx
