#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gx::platform {

// Writes RGBA bytes (rows from the bottom up, as GL reads them) as an 8-bit RGBA PNG file with the
// top row first. False, with a log line, when the file cannot be written.
bool writePngFromBottomUpRows(const std::string& path, int width, int height,
                              const std::vector<std::uint8_t>& pixels);

}  // namespace gx::platform
