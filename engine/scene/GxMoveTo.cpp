/*
 * A move-by whose delta is measured at each start: the end position stays fixed, and every start
 * sets the delta from wherever the target is then.
 */
#include "engine/scene/GxMoveTo.h"

#include "engine/scene/GxNode.h"

namespace gx {

GxMoveTo* GxMoveTo::create(float duration, const GxPoint& endPosition) {
    auto* action = new GxMoveTo();
    action->initWithDuration(duration, endPosition);
    action->autorelease();
    return action;
}

bool GxMoveTo::initWithDuration(float duration, const GxPoint& endPosition) {
    GxActionInterval::initWithDuration(duration);
    endPosition_ = endPosition;
    // The delta belongs to a start; a copy, like a new action, has had none.
    positionDelta_ = GxPointZero;
    return true;
}

GxObject* GxMoveTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxMoveTo>(zone, ownZone);
    GxMoveBy::copyWithZone(zone);
    copy->initWithDuration(getDuration(), endPosition_);
    return copy;
}

void GxMoveTo::startWithTarget(GxNode* target) {
    GxMoveBy::startWithTarget(target);
    // The base start runs first, so the recorded start and this delta come from the same position.
    // A target at (10, 10) with end (40, 30) gets delta (30, 20), so progress 1 lands on (40, 30).
    positionDelta_ = endPosition_ - target->getPosition();
}

}  // namespace gx
