/*
 * Keeps the settings and running memory of one filter for one voice. process is called once per
 * sample with that sample's cutoff, and setCutoff clamps it and rebuilds the coefficients when it
 * differs from the last one. One pole smooths the input exponentially, its high pass being the
 * input minus that smoothed signal; two poles run a biquad in transposed direct form.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLowestCutoff = 10.0;
// Just below half the rate, where the biquad's formulas stay stable.
constexpr double kHighestCutoffFraction = 0.49;

}  // namespace

FilterState::FilterState(const Filter& filter, double rate)
    : type_(filter.type), poles_(filter.poles), q_(filter.q), rate_(rate) {}

void FilterState::setCutoff(double cutoff) {
    // At rate 8000 the cutoff is held between 10 and 3920 Hz; cutoff_ starts at -1, so the first
    // call always computes coefficients.
    cutoff = std::clamp(cutoff, kLowestCutoff, kHighestCutoffFraction * rate_);
    if (cutoff == cutoff_) {
        return;
    }
    cutoff_ = cutoff;
    const double omega = kTwoPi * cutoff / rate_;
    if (poles_ == 1) {
        // At 1000 Hz and rate 48000, omega is about 0.131 and the coefficient about 0.123.
        pole_ = 1.0 - std::exp(-omega);
        return;
    }
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    switch (type_) {
    case FilterType::Lowpass:
        b0_ = (1.0 - cosine) / 2.0;
        b1_ = 1.0 - cosine;
        b2_ = b0_;
        break;
    case FilterType::Highpass:
        b0_ = (1.0 + cosine) / 2.0;
        b1_ = -(1.0 + cosine);
        b2_ = b0_;
        break;
    case FilterType::Bandpass:
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    // No type leaves the initial pass-through coefficients, and process returns before using them.
    case FilterType::None:
        return;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosine / a0;
    a2_ = (1.0 - alpha) / a0;
}

double FilterState::process(double input, double cutoff) {
    if (type_ == FilterType::None) {
        return input;
    }
    setCutoff(cutoff);
    if (poles_ == 1) {
        lowpassed_ += pole_ * (input - lowpassed_);
        return type_ == FilterType::Lowpass ? lowpassed_ : input - lowpassed_;
    }
    const double output = b0_ * input + z1_;
    z1_ = b1_ * input - a1_ * output + z2_;
    z2_ = b2_ * input - a2_ * output;
    return output;
}

}  // namespace synth
