#include "engine/content/GxParticleRandom.h"

#include <random>

namespace gx {

namespace {

// A standard generator: its sequence for a seed is the same on every platform.
std::mt19937& generator()
{
    static std::mt19937 engine;
    return engine;
}

// The draw keeps its top 24 of 31 bits, as many as a float holds exactly, so the factor never
// rounds up to 1.
constexpr float kFactorStep = 2.0f / 16777216.0f;

}  // namespace

void GxParticleRandom::seed(std::uint32_t seed)
{
    generator().seed(seed);
}

float GxParticleRandom::nextFactor()
{
    const std::uint32_t draw = generator()() >> 1;
    return static_cast<float>(draw >> 7) * kFactorStep - 1.0f;
}

}  // namespace gx
