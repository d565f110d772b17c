#pragma once

#include <cstddef>
#include <string>

namespace gx::platform {

// Who may read a file written atomically. Either way the caller's umask takes its bits off, as for any file
// the user makes.
enum class FileReaders {
    // Everyone the umask lets: what the build and the tools write must be readable by whoever runs it.
    anyone,
    // Its owner only: the player's own settings.
    ownerOnly,
};

// Writes the bytes to a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
// the folder too, so a crash or power cut mid-write leaves either the old file or the new one, never a torn
// one or none. True on success.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size,
                         FileReaders readers = FileReaders::anyone);

// Removes temporary files that writes to `path` left behind when they were killed: those last changed at
// least `minimumAgeSeconds` ago (younger ones may belong to a write still going on).
void removeStaleTemporaryFiles(const std::string& path, long minimumAgeSeconds);

}  // namespace gx::platform
