#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/SoundDescription.h"

namespace synth {

// Renders a sound into 16-bit mono samples at its rate, scaled so that its loudest sample is at
// its peak level. What a loop's voices play past its end is added into its start, as if the loop
// had played before: its end joins its start like any two neighbouring samples. The same
// description always gives the same samples. False (with the problem) when the sound is silent.
bool renderSound(const SoundDescription& sound, std::vector<std::int16_t>* samples, std::string* error);

}  // namespace synth
