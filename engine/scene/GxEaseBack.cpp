/*
 * Back eases: each passes the inner action's progress through a back curve, so the inner action
 * dips below its start or runs past its end before settling. Reverse wraps the reversed inner
 * action, swapping In and Out, while InOut reverses into itself.
 */
#include "engine/scene/GxEaseBack.h"

#include "engine/scene/GxEaseCurves.h"

namespace gx {

GxEaseBackIn* GxEaseBackIn::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBackIn>(inner);
}

GxObject* GxEaseBackIn::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBackIn>(zone);
}

// Example: progress 0.5 gives 0.25 × (1.35079 − 1.70158) ≈ −0.0877, so the inner action sits
// slightly behind its start.
void GxEaseBackIn::update(float progress) {
    getInnerAction()->update(ease::backIn(progress));
}

GxFiniteTimeAction* GxEaseBackIn::reverse() {
    // When the inner action has no reverse, the ease has none either, instead of wrapping a null
    // action.
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBackOut::create(reversed) : nullptr;
}

GxEaseBackOut* GxEaseBackOut::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBackOut>(inner);
}

GxObject* GxEaseBackOut::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBackOut>(zone);
}

void GxEaseBackOut::update(float progress) {
    getInnerAction()->update(ease::backOut(progress));
}

GxFiniteTimeAction* GxEaseBackOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBackIn::create(reversed) : nullptr;
}

GxEaseBackInOut* GxEaseBackInOut::create(GxActionInterval* inner) {
    return createWithInner<GxEaseBackInOut>(inner);
}

GxObject* GxEaseBackInOut::copyWithZone(GxZone* zone) {
    return copyCurveInto<GxEaseBackInOut>(zone);
}

void GxEaseBackInOut::update(float progress) {
    getInnerAction()->update(ease::backInOut(progress));
}

GxFiniteTimeAction* GxEaseBackInOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseBackInOut::create(reversed) : nullptr;
}

}  // namespace gx
