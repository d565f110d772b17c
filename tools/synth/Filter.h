#pragma once

#include "tools/synth/SoundDescription.h"

namespace synth {

// A low, high or band pass whose cutoff may move from sample to sample: a one-pole filter, or a
// biquad (a band pass keeps its peak at unit gain). With no type it passes the signal unchanged.
class FilterState {
public:
    FilterState(const Filter& filter, double rate);

    // Recomputes the coefficients only when the cutoff moved.
    double process(double input, double cutoff);

private:
    void setCutoff(double cutoff);

    FilterType type_;
    int poles_;
    double q_;
    double rate_;
    double cutoff_ = -1.0;
    // One-pole coefficient and memory.
    double pole_ = 0.0;
    double lowpassed_ = 0.0;
    // Biquad coefficients (normalised by a0) and its transposed direct-form memory.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace synth
