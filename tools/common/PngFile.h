#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

enum class RowOrder { TopFirst, BottomFirst };

// Writes 8-bit RGBA pixels as a PNG file (top row first) with writeOutputFile. BottomFirst takes rows
// as GL reads them back. False, with "PATH: problem" in `error`, for pixels that do not match the size
// or a file that cannot be written.
bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                  RowOrder order, std::string* error);

}  // namespace tools
