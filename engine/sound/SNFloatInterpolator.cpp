/*
 * Maps a progress t to a value between a start and an end along a linear, S-shaped or exponential
 * curve. Any t of 1 or more gives the end value exactly, and so does NaN, since it fails the
 * comparison.
 */
#include "engine/sound/SNFloatInterpolator.h"

#include <cmath>

namespace {
// Exponential fades cover ten doublings; the fade-in is shifted so that it starts at the start value.
constexpr float kExponentialSteepness = 10.0f;
constexpr float kExponentialFloor = 0.001f;
}  // namespace

SNFloatInterpolator::SNFloatInterpolator(int interpolationType, float startVal, float endVal)
    : start_(startVal), end_(endVal) {
    setInterpolationType(interpolationType);
}

void SNFloatInterpolator::setInterpolationType(int interpolationType) {
    const bool known = interpolationType >= SNInterpolationLinear && interpolationType <= SNInterpolationExponential;
    interpolationType_ = known ? interpolationType : SNInterpolationLinear;
}

float SNFloatInterpolator::interpolate(float t) const {
    if (!(t < 1.0f)) {
        return end_;
    }
    const float delta = end_ - start_;
    switch (interpolationType_) {
        case SNInterpolationSCurve: {
            const double time = t;
            // S-curve 3t² − 2t³, computed in double: t = 0.5 gives the midpoint, and the slope is
            // zero at both ends.
            return start_ + delta * static_cast<float>(time * time * (3.0 - 2.0 * time));
        }
        case SNInterpolationExponential:
            if (end_ > start_) {
                // At t = 0 the shifted curve gives 2^-10 − 0.001, a hair below zero, so the start
                // is returned exactly.
                if (t == 0.0f) {
                    return start_;
                }
                return start_ + delta * (std::pow(2.0f, kExponentialSteepness * (t - 1.0f)) - kExponentialFloor);
            }
            // Fade toward a lower or equal end: t = 0.5 gives start + delta·(1 − 2^-5), about 97%
            // of the way.
            return start_ + delta * (1.0f - std::pow(2.0f, -kExponentialSteepness * t));
        default:
            // Linear; a t below 0 is not clamped.
            return start_ + delta * t;
    }
}
