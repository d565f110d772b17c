#pragma once

#include <cstdint>

namespace gx {

// The random factors of particle birth: one process-wide generator, seedable so that a run of
// emitters can be replayed draw for draw.
class GxParticleRandom {
public:
    // Restarts the sequence; the same seed gives the same factors.
    static void seed(std::uint32_t seed);
    // 2 × (a 31-bit draw / 2^31) − 1: a float in [−1, 1).
    static float nextFactor();
};

}  // namespace gx
