#pragma once

#include <cstdint>

#include "tools/synth/SoundDescription.h"

namespace synth {

// A seeded source of random values from -1 to 1: the same seed gives the same values everywhere.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);
    double next();

private:
    std::uint64_t state_;
};

// One oscillator: a phase that advances by the frequency each sample. Square and saw waves are
// smoothed at their jumps so that high notes do not alias into harsh tones.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, std::uint64_t seed);

    // The next sample for a frequency given as cycles per sample (0 to 0.5).
    double next(double cyclesPerSample);

private:
    Wave wave_;
    double duty_;
    double phase_ = 0.0;
    NoiseSource noise_;
    double heldNoise_;
};

}  // namespace synth
