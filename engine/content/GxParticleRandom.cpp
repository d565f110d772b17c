#include "engine/content/GxParticleRandom.h"

#include <cstdlib>

namespace gx {

namespace {

static_assert(RAND_MAX == 2147483647, "a draw is taken as 31 bits");

// The draw keeps its top 24 of 31 bits, as many as a float holds exactly, so the factor never
// rounds up to 1.
constexpr float kFactorStep = 2.0f / 16777216.0f;

}  // namespace

float GxParticleRandom::nextFactor()
{
    const auto draw = static_cast<unsigned int>(std::rand());
    return static_cast<float>(draw >> 7) * kFactorStep - 1.0f;
}

}  // namespace gx
