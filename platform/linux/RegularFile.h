#pragma once

#include <string>

namespace gx::platform {

// Opens a file for reading without waiting (a FIFO would wait for a writer until one came) and keeps it
// only when it is a regular file: its descriptor, or -1 with the reason ("not a regular file", or what
// the system says).
int openRegularFileForReading(const std::string& path, std::string& reason);

}  // namespace gx::platform
