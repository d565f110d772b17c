#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Below this step a frequency would never move the phase; above it the wave folds back.
constexpr double kLargestStep = 0.499;

// The correction that smooths a jump of a wave at phase 0 over the samples beside it.
double smoothedJump(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

NoiseSource::NoiseSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) {
        state_ = 1;
    }
}

double NoiseSource::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;
    return static_cast<double>(bits) / static_cast<double>(1ull << 52) - 1.0;
}

Oscillator::Oscillator(Wave wave, double duty, std::uint64_t seed)
    : wave_(wave), duty_(duty), noise_(seed), heldNoise_(noise_.next()) {}

double Oscillator::next(double cyclesPerSample) {
    const double step = std::clamp(cyclesPerSample, 0.0, kLargestStep);
    const double phase = phase_;
    phase_ += step;
    const bool wrapped = phase_ >= 1.0;
    phase_ -= std::floor(phase_);
    switch (wave_) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        return phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
    case Wave::Saw:
        return step > 0.0 ? 2.0 * phase - 1.0 - smoothedJump(phase, step) : 2.0 * phase - 1.0;
    case Wave::Square: {
        // Centred on its mean, 2 * duty - 1, so that a pulse narrower or wider than half the period
        // adds no constant offset to the sound: it only moves the levels it jumps between.
        double value = (phase < duty_ ? 1.0 : -1.0) - (2.0 * duty_ - 1.0);
        if (step > 0.0) {
            value += smoothedJump(phase, step);
            const double fall = phase + 1.0 - duty_;
            value -= smoothedJump(fall - std::floor(fall), step);
        }
        return value;
    }
    case Wave::Noise:
        // Without a pitch every sample is new; with one, a value is held for a period.
        if (cyclesPerSample <= 0.0) {
            return noise_.next();
        }
        if (wrapped) {
            heldNoise_ = noise_.next();
        }
        return heldNoise_;
    }
    return 0.0;
}

}  // namespace synth
