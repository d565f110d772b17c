/*
 * Elastic eases: each keeps a period and feeds the inner action a progress shaped by a decaying
 * sine, while the ends 0 and 1 pass through untouched. A period of 0 is replaced by the default on
 * the first update between the ends. Copy and reverse take the period as stored at that moment, so
 * they may carry either 0 or the default.
 */
#include "engine/scene/GxEaseElastic.h"

#include "engine/scene/GxEaseCurves.h"

namespace gx {

namespace {

// Sets the period only when an ease was made; a null from createWithInner passes straight through.
template <class T>
T* createWithPeriod(T* ease, float period) {
    if (ease != nullptr) {
        ease->setPeriod(period);
    }
    return ease;
}

bool isEndpoint(float progress) {
    return progress == 0.0f || progress == 1.0f;
}

}  // namespace

// Writes the default back, so getPeriod reports 0.3 (0.45 for InOut) once this has run.
float GxEaseElastic::periodOrDefault(float defaultPeriod) {
    if (period_ == 0.0f) {
        period_ = defaultPeriod;
    }
    return period_;
}

GxEaseElasticIn* GxEaseElasticIn::create(GxActionInterval* inner, float period) {
    return createWithPeriod(createWithInner<GxEaseElasticIn>(inner), period);
}

GxObject* GxEaseElasticIn::copyWithZone(GxZone* zone) {
    GxEaseElasticIn* copy = copyCurveInto<GxEaseElasticIn>(zone);
    copy->setPeriod(getPeriod());
    return copy;
}

void GxEaseElasticIn::update(float progress) {
    // The end test runs first, so an update at 0 or 1 leaves a period of 0 in place.
    const float eased =
        isEndpoint(progress) ? progress : ease::elasticIn(progress, periodOrDefault(ease::kDefaultElasticPeriod));
    getInnerAction()->update(eased);
}

GxFiniteTimeAction* GxEaseElasticIn::reverse() {
    GxActionInterval* reversed = reversedInner();
    // Reverse keeps the current period, so the reversed ease swings with the same spring length.
    return reversed != nullptr ? GxEaseElasticOut::create(reversed, getPeriod()) : nullptr;
}

GxEaseElasticOut* GxEaseElasticOut::create(GxActionInterval* inner, float period) {
    return createWithPeriod(createWithInner<GxEaseElasticOut>(inner), period);
}

GxObject* GxEaseElasticOut::copyWithZone(GxZone* zone) {
    GxEaseElasticOut* copy = copyCurveInto<GxEaseElasticOut>(zone);
    copy->setPeriod(getPeriod());
    return copy;
}

void GxEaseElasticOut::update(float progress) {
    const float eased =
        isEndpoint(progress) ? progress : ease::elasticOut(progress, periodOrDefault(ease::kDefaultElasticPeriod));
    getInnerAction()->update(eased);
}

GxFiniteTimeAction* GxEaseElasticOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseElasticIn::create(reversed, getPeriod()) : nullptr;
}

GxEaseElasticInOut* GxEaseElasticInOut::create(GxActionInterval* inner, float period) {
    return createWithPeriod(createWithInner<GxEaseElasticInOut>(inner), period);
}

GxObject* GxEaseElasticInOut::copyWithZone(GxZone* zone) {
    GxEaseElasticInOut* copy = copyCurveInto<GxEaseElasticInOut>(zone);
    copy->setPeriod(getPeriod());
    return copy;
}

void GxEaseElasticInOut::update(float progress) {
    // The in-out default is 0.45, so its swings are half again as long as those of the one-sided
    // eases.
    const float eased = isEndpoint(progress)
                            ? progress
                            : ease::elasticInOut(progress, periodOrDefault(ease::kDefaultElasticInOutPeriod));
    getInnerAction()->update(eased);
}

GxFiniteTimeAction* GxEaseElasticInOut::reverse() {
    GxActionInterval* reversed = reversedInner();
    return reversed != nullptr ? GxEaseElasticInOut::create(reversed, getPeriod()) : nullptr;
}

}  // namespace gx
