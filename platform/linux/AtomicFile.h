#pragma once

#include <cstddef>
#include <string>

namespace gx::platform {

// Writes the bytes to a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
// the folder too, so a crash or power cut mid-write leaves either the old file or the new one, never a torn
// one or none. True on success.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);

// Removes temporary files that writes to `path` left behind when they were killed: those last changed at
// least `minimumAgeSeconds` ago (younger ones may belong to a write still going on).
void removeStaleTemporaryFiles(const std::string& path, long minimumAgeSeconds);

}  // namespace gx::platform
