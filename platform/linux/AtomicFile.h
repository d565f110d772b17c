#pragma once

#include <cstddef>
#include <string>

namespace gx::platform {

// Writes the bytes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// crash mid-write leaves either the old file or the new one, never a torn one. True on success.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);

}  // namespace gx::platform
