#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Writes `size` bytes to `path`, checking every write and the close, so that a full disk is reported
// and never taken for success. A regular file (or a new one) is written beside under a temporary name
// and renamed over `path` once whole, so a failed write leaves no file that looks complete and any
// earlier one as it was. Anything else at `path` (a link, a device, a pipe) is written into as it
// stands and never replaced or removed. False, with "PATH: problem" in `error` (a missing folder is
// named as such).
bool writeOutputFile(const std::string& path, const void* bytes, std::size_t size, std::string* error);

inline bool writeOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return writeOutputFile(path, bytes.data(), bytes.size(), error);
}

inline bool writeOutputFile(const std::string& path, const std::string& text, std::string* error) {
    return writeOutputFile(path, text.data(), text.size(), error);
}

}  // namespace tools
