/*
 * Turns an envelope given in seconds into sample counts at the rate and answers the level of any
 * sample of one note. The attack rises linearly from 0 to 1 and the decay moves from 1 to the
 * sustain level, which then holds until the held samples end. The release falls from the level
 * reached at that point to 0.
 */
#include "tools/synth/Envelope.h"

#include <cmath>

namespace synth {

namespace {

// How steep the exponential shape is: it has fallen 99% of its way when 92% of its time is gone.
constexpr double kSteepness = 5.0;

std::size_t samples(double seconds, double rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace

// releaseFrom_ is declared last, so the fields heldLevel reads are already set when it runs; a
// note released mid-attack falls from the level it reached, not from the sustain.
EnvelopeCurve::EnvelopeCurve(const Envelope& envelope, double rate, std::size_t heldSamples)
    : attack_(samples(envelope.attack, rate)),
      decay_(samples(envelope.decay, rate)),
      release_(samples(envelope.release, rate)),
      held_(heldSamples),
      sustain_(envelope.sustain),
      shape_(envelope.shape),
      releaseFrom_(heldLevel(heldSamples)) {}

double EnvelopeCurve::shaped(double progress) const {
    if (shape_ == EnvelopeShape::Linear) {
        return progress;
    }
    // Rescaled so that progress 1 gives exactly 1; progress 0.5 gives about 0.924 instead of the
    // linear 0.5.
    return (1.0 - std::exp(-kSteepness * progress)) / (1.0 - std::exp(-kSteepness));
}

double EnvelopeCurve::heldLevel(std::size_t sample) const {
    // A zero-length attack or decay fails these comparisons and is skipped, so neither is divided
    // by.
    if (sample < attack_) {
        return static_cast<double>(sample) / static_cast<double>(attack_);
    }
    if (sample - attack_ < decay_) {
        const double progress = static_cast<double>(sample - attack_) / static_cast<double>(decay_);
        return 1.0 + (sustain_ - 1.0) * shaped(progress);
    }
    return sustain_;
}

double EnvelopeCurve::level(std::size_t sample) const {
    if (sample < held_) {
        return heldLevel(sample);
    }
    if (sample - held_ >= release_) {
        return 0.0;
    }
    const double progress = static_cast<double>(sample - held_) / static_cast<double>(release_);
    return releaseFrom_ * (1.0 - shaped(progress));
}

}  // namespace synth
