#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes 16-bit mono PCM samples as a WAV file. The bytes go to a file beside it that is renamed
// only once everything is written and flushed, so a failed write never leaves a file that looks
// complete.
bool writeWav(const std::string& path, std::uint32_t rate, const std::vector<std::int16_t>& samples,
              std::string* error);

// Reads a WAV file of 16-bit mono PCM, as `writeWav` writes it; anything else is refused.
bool readWav(const std::string& path, std::uint32_t* rate, std::vector<std::int16_t>* samples, std::string* error);

}  // namespace synth
