#include "platform/linux/ResourceBundle.h"

#include "platform/linux/PlatformDirectories.h"

#include <sys/stat.h>

namespace gx::platform {

namespace {

// A resource name comes from documents: it may name sub-folders but never leave the resource root.
bool staysInsideRoot(const std::string& relativePath) {
    if (!relativePath.empty() && relativePath[0] == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string::npos) {
            end = relativePath.size();
        }
        if (relativePath.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string pathForResource(const std::string& file, const std::string& directory) {
    if (file.empty()) {
        return std::string();
    }
    const std::string relativePath = directory + file;
    if (!staysInsideRoot(relativePath)) {
        return std::string();
    }
    std::string root = resourceRoot();
    // Without a root there are no resources: a bare name must not be read from the working folder.
    if (root.empty()) {
        return std::string();
    }
    if (root.back() != '/') {
        root += '/';
    }
    const std::string candidate = root + relativePath;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool fileExistsAtPath(const std::string& path) {
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace gx::platform
