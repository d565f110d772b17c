#pragma once

#include <cstddef>

#include "tools/synth/SoundDescription.h"

namespace synth {

// An envelope laid out in samples for one held note: the level of each sample from the note's
// start, 0 from the end of its release on.
class EnvelopeCurve {
public:
    EnvelopeCurve(const Envelope& envelope, double rate, std::size_t heldSamples);

    double level(std::size_t sample) const;
    // The samples the note sounds: held, then released.
    std::size_t length() const { return held_ + release_; }

private:
    double heldLevel(std::size_t sample) const;
    double shaped(double progress) const;

    std::size_t attack_;
    std::size_t decay_;
    std::size_t release_;
    std::size_t held_;
    double sustain_;
    EnvelopeShape shape_;
    double releaseFrom_;
};

}  // namespace synth
