/*
 * Writes a byte buffer to a path and turns any failure into a "PATH: problem" message.
 * writeOutputFile chooses between writing straight into whatever already stands at the path and
 * writing a temporary file beside it that is renamed over the path. Both routes go through
 * writeFile, which opens the file, has writeAll push out every byte and then closes it.
 * openProblem turns the errno they return into the message.
 */
#include "tools/common/OutputFile.h"

#include "tools/common/Excerpt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tools {

namespace {

// A write may take fewer bytes than asked or be interrupted by a signal, so the loop advances past
// what was taken and retries EINTR. A write that reports 0 bytes would loop forever, so it ends
// the loop with ENOSPC set for the caller to read.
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
    // The error_code overload makes a failed check count as "not a directory" instead of throwing.
    // A bare file name has an empty folder and always takes the strerror message.
    if (error == ENOENT && !folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        return pathExcerpt(path) + ": the folder " + pathExcerpt(folder.string()) + " does not exist";
    }
    return pathExcerpt(path) + ": " + std::strerror(error);
}

// Writes the bytes into the file opened at `target` (created or truncated); 0 or the errno of the
// first failure, the close included (some file systems report a full disk only there).
int writeFile(const std::string& target, const void* bytes, std::size_t size) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return errno;
    }
    int problem = writeAll(descriptor, static_cast<const unsigned char*>(bytes), size) ? 0 : errno;
    if (::close(descriptor) != 0 && problem == 0) {
        problem = errno;
    }
    return problem;
}

}  // namespace

bool writeOutputFile(const std::string& path, const void* bytes, std::size_t size, std::string* error) {
    struct stat status {};
    // lstat looks at a symbolic link itself rather than its target, so a link counts as "not
    // regular" and is written through, not replaced.
    const bool standsThere = ::lstat(path.c_str(), &status) == 0;
    if (standsThere && !S_ISREG(status.st_mode)) {
        const int problem = writeFile(path, bytes, size);
        if (problem != 0) {
            *error = openProblem(path, problem);
        }
        return problem == 0;
    }
    // The temporary sits in the same folder so the rename stays on one file system; the process id
    // keeps two concurrent runs from sharing a name.
    const std::string temporary = path + ".partial-" + std::to_string(::getpid());
    int problem = writeFile(temporary, bytes, size);
    if (problem == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = errno;
    }
    // The temporary is unlinked on every failure, including a failed open where there is nothing
    // to remove.
    if (problem != 0) {
        ::unlink(temporary.c_str());
        *error = openProblem(path, problem);
    }
    return problem == 0;
}

}  // namespace tools
