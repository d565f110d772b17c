#include "tools/common/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tools {

namespace {

bool writeAll(int descriptor, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string openProblem(const std::string& path, int error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (error == ENOENT && !folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        return path + ": the folder " + folder.string() + " does not exist";
    }
    return path + ": " + std::strerror(error);
}

}  // namespace

bool writeOutputFile(const std::string& path, const void* bytes, std::size_t size, std::string* error) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        *error = openProblem(path, errno);
        return false;
    }
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    int problem = writeAll(descriptor, static_cast<const unsigned char*>(bytes), size) ? 0 : errno;
    // Some file systems report a full disk only when the file is closed.
    if (::close(descriptor) != 0 && problem == 0) {
        problem = errno;
    }
    if (problem == 0) {
        return true;
    }
    if (regular) {
        ::unlink(path.c_str());
    }
    *error = path + ": " + std::strerror(problem);
    return false;
}

}  // namespace tools
