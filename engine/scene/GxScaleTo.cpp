/*
 * Interpolates a node's scale linearly. Creation stores the end factors, startWithTarget reads the
 * node's current factors and derives the deltas, and each update sets start plus delta times
 * progress.
 */
#include "engine/scene/GxScaleTo.h"

#include "engine/scene/GxNode.h"

namespace gx {

GxScaleTo* GxScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

GxScaleTo* GxScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new GxScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool GxScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    GxActionInterval::initWithDuration(duration);
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return true;
}

GxObject* GxScaleTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxScaleTo>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    // The copy gets the same duration and end factors; its start values come from its own
    // startWithTarget.
    copy->initWithDuration(getDuration(), endScaleX_, endScaleY_);
    return copy;
}

void GxScaleTo::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void GxScaleTo::update(float progress) {
    GxNode* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // From 1.0 to 2.0, progress 0.25 gives 1.25; progress is used unclamped.
    target->setScaleX(startScaleX_ + deltaX_ * progress);
    target->setScaleY(startScaleY_ + deltaY_ * progress);
}

}  // namespace gx
