#include "platform/linux/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace gx::platform {

namespace {

// Temporary files are the target's name, a dot and six random letters or digits.
constexpr std::size_t kTemporaryRandomLength = 6;
constexpr const char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names already taken by other writes are tried again, a bounded number of times.
constexpr int kTemporaryNameAttempts = 100;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename lives in the folder's entries: they reach the disk only when the folder is synced.
bool syncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    return close(descriptor) == 0 && synced;
}

bool isTemporaryNameOf(const std::string& entry, const std::string& target) {
    if (entry.size() != target.size() + 1 + kTemporaryRandomLength || entry.compare(0, target.size(), target) != 0 ||
        entry[target.size()] != '.') {
        return false;
    }
    for (std::size_t index = target.size() + 1; index < entry.size(); ++index) {
        if (!std::isalnum(static_cast<unsigned char>(entry[index]))) {
            return false;
        }
    }
    return true;
}

// Creates a temporary file beside `path` that no one else holds; its name in `temporaryName`. The kernel
// takes the umask's bits off `mode`. A descriptor, or -1.
int createTemporaryFile(const std::string& path, mode_t mode, std::string& temporaryName) {
    std::random_device randomSource;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kTemporaryLetters - 2);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryName = path + ".";
        for (std::size_t index = 0; index < kTemporaryRandomLength; ++index) {
            temporaryName += kTemporaryLetters[letter(randomSource)];
        }
        const int descriptor = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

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

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size, FileReaders readers) {
    if (path.empty() || path.back() == '/') {
        return false;
    }
    // As any program makes its files: 0666, less what the umask takes off.
    constexpr mode_t kModeForAnyone = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    constexpr mode_t kModeForOwner = S_IRUSR | S_IWUSR;
    std::string temporaryName;
    const int descriptor =
        createTemporaryFile(path, readers == FileReaders::anyone ? kModeForAnyone : kModeForOwner, temporaryName);
    if (descriptor < 0) {
        return false;
    }
    bool written = writeAll(descriptor, static_cast<const unsigned char*>(bytes), size);
    written = fsync(descriptor) == 0 && written;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporaryName.c_str(), path.c_str()) != 0) {
        unlink(temporaryName.c_str());
        return false;
    }
    return syncFolder(folderOf(path));
}

void removeStaleTemporaryFiles(const std::string& path, long minimumAgeSeconds) {
    const std::string folder = folderOf(path);
    const std::string target = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    DIR* handle = opendir(folder.c_str());
    if (!handle) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        struct stat status {};
        const std::string candidate = folder + "/" + name;
        if (isTemporaryNameOf(name, target) && lstat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            now - status.st_mtime >= minimumAgeSeconds) {
            unlink(candidate.c_str());
        }
    }
    closedir(handle);
}

}  // namespace gx::platform
