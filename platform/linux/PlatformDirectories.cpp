/*
 * Keeps the process-wide directory settings in one lazily built static object, and derives from
 * them and from the environment the resource root and the user's documents and caches folders. The
 * setters only store strings, and the getters read the settings and the environment again on every
 * call, so a later change applies from the next call on. The documents and caches getters pass
 * their folder through makeDirectories and return the path whether or not it could be created.
 */
#include "platform/linux/PlatformDirectories.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace gx::platform {

namespace {

constexpr const char* kDefaultApplicationName = "oruk";
constexpr const char* kResourceRootVariable = "GX_RESOURCE_ROOT";
constexpr const char* kResourcesOption = "--resources";

struct DirectorySettings {
    std::string applicationName = kDefaultApplicationName;
    std::string resourceRoot;
    std::string documentsOverride;
    std::string cachesOverride;
};

// A function-local static, so the settings exist with the default name from first use, whatever
// the order of the calls.
DirectorySettings& settings() {
    static DirectorySettings instance;
    return instance;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG rule: an unset, empty or relative $XDG_*_HOME falls back to the folder under $HOME.
std::string userFolder(const char* xdgVariable, const char* homeRelativeDefault) {
    std::string base = environmentValue(xdgVariable);
    // Example: with XDG_DATA_HOME set to the relative "data" and HOME set to "/home/u", the result
    // is "/home/u/.local/share/oruk"; with HOME empty as well, it is "/tmp/.local/share/oruk".
    if (base.empty() || base[0] != '/') {
        std::string home = environmentValue("HOME");
        if (home.empty()) {
            home = "/tmp";
        }
        base = home + "/" + homeRelativeDefault;
    }
    return base + "/" + settings().applicationName;
}

std::string ensured(const std::string& path) {
    makeDirectories(path);
    return path;
}

}  // namespace

void setApplicationName(const std::string& name) {
    // An empty name restores the default, so the computed folders never end in a bare "/".
    settings().applicationName = name.empty() ? kDefaultApplicationName : name;
}

const std::string& applicationName() {
    return settings().applicationName;
}

void setResourceRoot(const std::string& path) {
    settings().resourceRoot = path;
}

std::string resourceRoot() {
    // A root given in code wins over $GX_RESOURCE_ROOT, which is read again on each call.
    if (!settings().resourceRoot.empty()) {
        return settings().resourceRoot;
    }
    return environmentValue(kResourceRootVariable);
}

bool applyCommandLine(int argc, const char* const* argv) {
    const std::string option = kResourcesOption;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == option) {
            // "--resources" as the last argument, or followed by an empty one, fails. Otherwise
            // ++index consumes the path, so it is not looked at again as an option.
            if (index + 1 >= argc || argv[index + 1][0] == '\0') {
                return false;
            }
            setResourceRoot(argv[++index]);
        } else if (argument.compare(0, option.size() + 1, option + "=") == 0) {
            const std::string path = argument.substr(option.size() + 1);
            if (path.empty()) {
                return false;
            }
            setResourceRoot(path);
        }
    }
    return true;
}

std::string documentsDirectory() {
    if (!settings().documentsOverride.empty()) {
        return ensured(settings().documentsOverride);
    }
    return ensured(userFolder("XDG_DATA_HOME", ".local/share"));
}

std::string cachesDirectory() {
    if (!settings().cachesOverride.empty()) {
        return ensured(settings().cachesOverride);
    }
    return ensured(userFolder("XDG_CACHE_HOME", ".cache"));
}

void setDocumentsDirectoryOverride(const std::string& path) {
    settings().documentsOverride = path;
}

void setCachesDirectoryOverride(const std::string& path) {
    settings().cachesOverride = path;
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // The search starts at index 1 so a leading "/" gives no empty prefix. For "/a/b" the prefixes
    // are "/a" and then, once find returns npos, the whole "/a/b".
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST is also returned when a plain file has the name, so the final stat checks that a
    // folder is really there.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace gx::platform
