/*
 * Opens a path read-only and keeps the descriptor only when fstat shows a regular file. Checking
 * the opened descriptor, not the path, checks the very file that was opened; the caller then owns
 * the descriptor and must close it.
 */
#include "platform/linux/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gx::platform {

int openRegularFileForReading(const std::string& path, std::string& reason) {
    // O_CLOEXEC keeps the descriptor out of programs started later with exec, and O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        reason = "not a regular file";
        return -1;
    }
    return descriptor;
}

}  // namespace gx::platform
