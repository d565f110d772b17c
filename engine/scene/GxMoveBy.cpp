/*
 * Moves a target by a fixed delta, scaled by progress. startWithTarget records the start, and each
 * update folds the target's drift since the last update into that start before placing the target
 * at start plus delta times progress.
 */
#include "engine/scene/GxMoveBy.h"

#include "engine/scene/GxNode.h"

namespace gx {

GxMoveBy* GxMoveBy::create(float duration, const GxPoint& delta) {
    auto* action = new GxMoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool GxMoveBy::initWithDuration(float duration, const GxPoint& delta) {
    GxActionInterval::initWithDuration(duration);
    positionDelta_ = delta;
    return true;
}

GxObject* GxMoveBy::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxMoveBy>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    copy->initWithDuration(getDuration(), positionDelta_);
    return copy;
}

void GxMoveBy::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void GxMoveBy::update(float progress) {
    GxNode* target = getTarget();
    if (target == nullptr) {
        return;
    }
    const GxPoint current = target->getPosition();
    // Start (0, 0) and delta (100, 0): progress 0.5 puts the target at (50, 0). If another action
    // then moves it to (50, 10), the next update shifts the start to (0, 10), and progress 1 gives
    // (100, 10).
    startPosition_ = startPosition_ + (current - previousPosition_);
    const GxPoint moved = startPosition_ + positionDelta_ * progress;
    target->setPosition(moved);
    previousPosition_ = moved;
}

GxFiniteTimeAction* GxMoveBy::reverse() {
    return GxMoveBy::create(getDuration(), GxPoint(-positionDelta_.x, -positionDelta_.y));
}

}  // namespace gx
