#pragma once

namespace gx {

// The random factors of particle birth, drawn from the standard library's `rand`, so that `srand`
// seeds every emitter and a run can be replayed draw for draw.
class GxParticleRandom {
public:
    // 2 × (one `rand` draw / 2^31) − 1: a float in [−1, 1).
    static float nextFactor();
};

}  // namespace gx
