/*
 * Forwards start, stop and update to the wrapped interval action and takes the duration from it
 * when wrapping. Copies wrap a copy of the inner action, and reverses wrap its reverse.
 */
#include "engine/scene/GxActionEase.h"

namespace gx {

GxActionEase::~GxActionEase() {
    gxReleaseIfHeld(inner_);
}

GxActionEase* GxActionEase::create(GxActionInterval* inner) {
    return createWithInner<GxActionEase>(inner);
}

bool GxActionEase::initWithAction(GxActionInterval* inner) {
    if (inner == nullptr) {
        return false;
    }
    // The duration is read once, when the inner action is wrapped.
    initWithDuration(inner->getDuration());
    gxReplaceRetained(inner_, inner);
    return true;
}

GxObject* GxActionEase::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxActionEase>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    // The inner action is copied as well, and initWithAction retains the autoreleased copy.
    copy->initWithAction(static_cast<GxActionInterval*>(inner_->copy()->autorelease()));
    return copy;
}

void GxActionEase::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    // getTarget() is read after the base start has set it, so both actions run on the same node.
    inner_->startWithTarget(getTarget());
}

void GxActionEase::stop() {
    // The inner action stops first, while this action still has its target.
    inner_->stop();
    GxActionInterval::stop();
}

void GxActionEase::update(float progress) {
    inner_->update(progress);
}

GxActionInterval* GxActionEase::reversedInner() {
    return dynamic_cast<GxActionInterval*>(inner_->reverse());
}

GxFiniteTimeAction* GxActionEase::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxActionEase::create(reversed) : nullptr;
}

}  // namespace gx
