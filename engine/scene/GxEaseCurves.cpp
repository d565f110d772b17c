/*
 * Pure easing curves that map a progress t to an eased value. The power curves raise t by a rate,
 * the elastic curves use a decaying sine, the bounce curve joins four parabolic arcs, and the back
 * curves use a cubic with an overshoot. The in-out forms run each half at double speed.
 */
#include "engine/scene/GxEaseCurves.h"

#include <cmath>

namespace gx {
namespace ease {

namespace {

constexpr float kPi = 3.1415927f;

// Bounce thresholds are compared in double precision; the offsets stay single precision.
constexpr double kBounceFirstEdge = 1.0 / 2.75;
constexpr double kBounceSecondEdge = 2.0 / 2.75;
constexpr double kBounceThirdEdge = 2.5 / 2.75;
constexpr float kBounceSecondOffset = 1.5f / 2.75f;
constexpr float kBounceThirdOffset = 2.25f / 2.75f;
constexpr float kBounceFourthOffset = 2.625f / 2.75f;
constexpr float kBounceScale = 7.5625f;

// The sine is shifted by a quarter period so it stands at −1 where u is 0. Example: period 0.3 and
// u 0.1 give sin(π/6) = 0.5.
float elasticWave(float u, float period) {
    return std::sin((u - period / 4.0f) * (kPi * 2.0f) / period);
}

bool isEndpoint(float t) {
    return t == 0.0f || t == 1.0f;
}

}  // namespace

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float easeInOut(float t, float rate) {
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float elasticIn(float t, float period) {
    // The ends are returned exactly, because the decaying wave only comes near them: at t = 0
    // about 2^−10 of the wave would remain.
    if (isEndpoint(t)) {
        return t;
    }
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * elasticWave(u, period);
}

float elasticOut(float t, float period) {
    if (isEndpoint(t)) {
        return t;
    }
    // Example with period 0.3: t = 0.1 gives 0.5 × 0.5 + 1 = 1.25, a swing past the end.
    return std::exp2(-10.0f * t) * elasticWave(t, period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (isEndpoint(t)) {
        return t;
    }
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f) {
        return -0.5f * std::exp2(10.0f * u) * elasticWave(u, period);
    }
    return std::exp2(-10.0f * u) * elasticWave(u, period) * 0.5f + 1.0f;
}

float bounceTime(float x) {
    const double wide = x;
    if (wide < kBounceFirstEdge) {
        return kBounceScale * x * x;
    }
    // The arcs touch 1 at their edges and dip by 0.25, 0.0625 and 0.015625 between them. Example:
    // x = 0.5 falls in the second arc with y ≈ −0.04545, giving 0.765625.
    if (wide < kBounceSecondEdge) {
        const float y = x - kBounceSecondOffset;
        return kBounceScale * y * y + 0.75f;
    }
    if (wide < kBounceThirdEdge) {
        const float y = x - kBounceThirdOffset;
        return kBounceScale * y * y + 0.9375f;
    }
    const float y = x - kBounceFourthOffset;
    return kBounceScale * y * y + 0.984375f;
}

float bounceIn(float t) {
    // The out shape, mirrored in both time and value.
    return 1.0f - bounceTime(1.0f - t);
}

float bounceOut(float t) {
    return bounceTime(t);
}

float bounceInOut(float t) {
    if (t < 0.5f) {
        return (1.0f - bounceTime(1.0f - t * 2.0f)) * 0.5f;
    }
    return bounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float backIn(float t) {
    // Negative while t is below 1.70158 / 2.70158 ≈ 0.63, then it climbs to exactly 1 at t = 1.
    return t * t * (kBackOvershootPlusOne * t - kBackOvershoot);
}

float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * (kBackOvershootPlusOne * u + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot) / 2.0f;
    }
    const float w = u - 2.0f;
    return w * w * (kBackInOutOvershootPlusOne * w + kBackInOutOvershoot) / 2.0f + 1.0f;
}

}  // namespace ease
}  // namespace gx
