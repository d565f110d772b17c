#pragma once

#include <cstddef>
#include <string>

namespace tools {

// Descriptions are small texts: anything larger is refused rather than read whole.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// "larger than 64 MiB": why an input over kMaxInputBytes is refused.
std::string largerThanAnInputMayBe();

// Reads the whole file into `text`. False, with "PATH: problem" in `error`, when it cannot be opened
// or read, is not a regular file (a folder, a device or a pipe, which could be endless or wait for
// ever) or holds more than kMaxInputBytes.
bool readInputFile(const std::string& path, std::string* text, std::string* error);

}  // namespace tools
