/*
 * Bounce eases: each feeds its inner action a progress shaped by the bounce curve, which reaches 1
 * in four arcs. In bounces near the start, Out near the end, and InOut in both halves. Reverse
 * wraps the reversed inner action, with In and Out swapped and InOut kept.
 */
#include "engine/scene/GxEaseBounce.h"

#include "engine/scene/GxEaseCurves.h"

namespace gx {

// The same shape as the curves' bounceTime: 0.5 gives 0.765625 and 1 gives 1.
float GxEaseBounce::bounceTime(float time) {
    return ease::bounceTime(time);
}

GxEaseBounceIn* GxEaseBounceIn::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBounceIn>(inner);
}

GxObject* GxEaseBounceIn::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBounceIn>(zone);
}

void GxEaseBounceIn::update(float progress) {
    // The shape mirrored in time and value: progress 0.5 becomes 1 − 0.765625 = 0.234375.
    getInnerAction()->update(ease::bounceIn(progress));
}

GxFiniteTimeAction* GxEaseBounceIn::reverse() {
    // Null when the inner action gives no reverse.
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBounceOut::create(reversed) : nullptr;
}

GxEaseBounceOut* GxEaseBounceOut::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBounceOut>(inner);
}

GxObject* GxEaseBounceOut::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBounceOut>(zone);
}

void GxEaseBounceOut::update(float progress) {
    getInnerAction()->update(ease::bounceOut(progress));
}

GxFiniteTimeAction* GxEaseBounceOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBounceIn::create(reversed) : nullptr;
}

GxEaseBounceInOut* GxEaseBounceInOut::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBounceInOut>(inner);
}

GxObject* GxEaseBounceInOut::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBounceInOut>(zone);
}

void GxEaseBounceInOut::update(float progress) {
    // Each half runs the shape at double speed: 0.25 gives 0.1171875 and 0.5 gives exactly 0.5.
    getInnerAction()->update(ease::bounceInOut(progress));
}

GxFiniteTimeAction* GxEaseBounceInOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBounceInOut::create(reversed) : nullptr;
}

}  // namespace gx
