/*
 * Turns the time since the start into a progress clamped to 0..1. A start resets the elapsed time
 * and marks the next step as the first.
 */
#include "engine/scene/GxActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace gx {

bool GxActionInterval::initWithDuration(float duration) {
    setDuration(duration == 0.0f ? FLT_EPSILON : duration);
    elapsed_ = 0.0f;
    firstTick_ = true;
    return true;
}

GxObject* GxActionInterval::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxActionInterval>(zone, ownZone);
    GxFiniteTimeAction::copyWithZone(zone);
    copy->initWithDuration(getDuration());
    return copy;
}

bool GxActionInterval::isDone() {
    return elapsed_ >= getDuration();
}

void GxActionInterval::startWithTarget(GxNode* target) {
    GxFiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
}

void GxActionInterval::step(float delta) {
    // The first step after a start ignores its delta. For example, with duration 2 and three
    // deltas of 0.5, progress goes 0, 0.25, 0.5.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += delta;
    }
    // The max keeps the divisor positive even if setDuration stored 0 or a negative value.
    // Progress is then clamped to 0..1 before update.
    const float progress = elapsed_ / std::max(getDuration(), FLT_EPSILON);
    if (progress >= 1.0f) {
        update(1.0f);
    } else if (progress > 0.0f) {
        update(progress);
    } else {
        update(0.0f);
    }
}

GxFiniteTimeAction* GxActionInterval::reverse() {
    return nullptr;
}

}  // namespace gx
