#include "engine/scene/GxSkewTo.h"

#include "engine/scene/GxNode.h"

#include <cmath>

namespace gx {

namespace {

constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;

// Reduces a start angle into (-period, period), keeping its sign.
float reduceStartAngle(float angle, float period) {
    return angle > 0.0f ? fmodf(angle, period) : fmodf(angle, -period);
}

// Takes the shorter way round.
float wrapDelta(float delta) {
    if (delta > kHalfTurn) {
        delta -= kFullTurn;
    }
    if (delta < -kHalfTurn) {
        delta += kFullTurn;
    }
    return delta;
}

}  // namespace

GxSkewTo* GxSkewTo::create(float duration, float skewX, float skewY) {
    auto* action = new GxSkewTo();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool GxSkewTo::initWithDuration(float duration, float skewX, float skewY) {
    GxActionInterval::initWithDuration(duration);
    endSkewX_ = skewX;
    endSkewY_ = skewY;
    return true;
}

GxObject* GxSkewTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxSkewTo>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    copy->initWithDuration(getDuration(), endSkewX_, endSkewY_);
    return copy;
}

void GxSkewTo::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    // The X angle is reduced modulo a half turn but the Y angle modulo a full turn.
    startSkewX_ = reduceStartAngle(target->getSkewX(), kHalfTurn);
    deltaX_ = wrapDelta(endSkewX_ - startSkewX_);
    startSkewY_ = reduceStartAngle(target->getSkewY(), kFullTurn);
    deltaY_ = wrapDelta(endSkewY_ - startSkewY_);
}

void GxSkewTo::update(float progress) {
    GxNode* target = getTarget();
    if (target == nullptr) {
        return;
    }
    target->setSkewX(startSkewX_ + deltaX_ * progress);
    target->setSkewY(startSkewY_ + deltaY_ * progress);
}

}  // namespace gx
