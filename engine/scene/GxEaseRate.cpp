/*
 * Rate eases: each stores a rate and feeds the inner action t raised to the rate (In), t raised to
 * its inverse (Out), or a power curve in two halves (InOut). Copy carries the rate over.
 */
#include "engine/scene/GxEaseRate.h"

#include "engine/scene/GxEaseCurves.h"

namespace gx {

namespace {

// Sets the rate only on an ease that was made; a null passes through.
template <class T>
T* createWithRate(T* ease, float rate) {
    if (ease != nullptr) {
        ease->setRate(rate);
    }
    return ease;
}

}  // namespace

GxEaseIn* GxEaseIn::create(GxActionInterval* inner, float rate) {
    return createWithRate(createWithInner<GxEaseIn>(inner), rate);
}

GxObject* GxEaseIn::copyWithZone(GxZone* zone) {
    GxEaseIn* copy = copyCurveInto<GxEaseIn>(zone);
    copy->setRate(getRate());
    return copy;
}

void GxEaseIn::update(float progress) {
    getInnerAction()->update(ease::easeIn(progress, getRate()));
}

GxFiniteTimeAction* GxEaseIn::reverse() {
    GxActionInterval* reversed = reversedInner();
    // The reverse uses the inverse power: with rate 2, progress 0.25 gives 0.0625 forward, and
    // t^0.5 in the reverse.
    return reversed != nullptr ? GxEaseIn::create(reversed, 1.0f / getRate()) : nullptr;
}

GxEaseOut* GxEaseOut::create(GxActionInterval* inner, float rate) {
    return createWithRate(createWithInner<GxEaseOut>(inner), rate);
}

GxObject* GxEaseOut::copyWithZone(GxZone* zone) {
    GxEaseOut* copy = copyCurveInto<GxEaseOut>(zone);
    copy->setRate(getRate());
    return copy;
}

void GxEaseOut::update(float progress) {
    // With rate 2 this is a square root: progress 0.25 becomes 0.5.
    getInnerAction()->update(ease::easeOut(progress, getRate()));
}

GxFiniteTimeAction* GxEaseOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseOut::create(reversed, 1.0f / getRate()) : nullptr;
}

GxEaseInOut* GxEaseInOut::create(GxActionInterval* inner, float rate) {
    return createWithRate(createWithInner<GxEaseInOut>(inner), rate);
}

GxObject* GxEaseInOut::copyWithZone(GxZone* zone) {
    GxEaseInOut* copy = copyCurveInto<GxEaseInOut>(zone);
    copy->setRate(getRate());
    return copy;
}

void GxEaseInOut::update(float progress) {
    // With rate 2, progress 0.25 gives 0.125 and 0.75 gives 0.875, so the curve is symmetric about
    // 0.5.
    getInnerAction()->update(ease::easeInOut(progress, getRate()));
}

GxFiniteTimeAction* GxEaseInOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    // Because the curve is symmetric, the reverse keeps the same rate.
    return reversed != nullptr ? GxEaseInOut::create(reversed, getRate()) : nullptr;
}

}  // namespace gx
