#include "platform/linux/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace gx::platform {

namespace {

bool writeAll(int descriptor, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size) {
    if (path.empty() || path.back() == '/') {
        return false;
    }
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');
    const int descriptor = mkstemp(temporaryName.data());
    if (descriptor < 0) {
        return false;
    }
    bool written = writeAll(descriptor, static_cast<const unsigned char*>(bytes), size);
    written = fsync(descriptor) == 0 && written;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporaryName.data(), path.c_str()) != 0) {
        unlink(temporaryName.data());
        return false;
    }
    return true;
}

}  // namespace gx::platform
