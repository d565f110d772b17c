#pragma once

#include <cstddef>
#include <string>

namespace tools {

// Descriptions are small texts: anything larger (or endless, such as a device) is refused rather
// than read whole.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// Reads the whole file into `text`. False, with "PATH: problem" in `error`, when it cannot be opened
// or read or holds more than kMaxInputBytes.
bool readInputFile(const std::string& path, std::string* text, std::string* error);

}  // namespace tools
