#include "platform/ios/StartupChecks.h"

#include "soundkit/System.h"

#include <filesystem>
#include <system_error>

namespace {

// The values the sound kit reads from its output setting; unset plays on the default device.
constexpr const char* kSoundOutputValues[] = {"wav", "silent"};

}  // namespace

bool resolveResourceFolder(const std::string& folder, std::string& absoluteFolder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::path absolute = fs::absolute(folder, failure).lexically_normal();
    const fs::file_status status = fs::status(absolute, failure);
    if (folder.empty() || !fs::exists(status)) {
        error = "the resource folder " + folder + " does not exist";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = "the resource folder " + folder + " is not a folder";
        return false;
    }
    const fs::directory_iterator entries(absolute, failure);
    if (failure) {
        error = "the resource folder " + folder + " cannot be read (" + failure.message() + ")";
        return false;
    }
    if (entries == fs::directory_iterator()) {
        error = "the resource folder " + folder + " is empty";
        return false;
    }
    std::string path = absolute.string();
    // lexically_normal keeps a trailing separator of "dir/"; the root is named without one.
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    absoluteFolder = path;
    return true;
}

std::string soundOutputComplaint(const char* value) {
    if (value == nullptr || value[0] == '\0') {
        return {};
    }
    std::string accepted;
    for (const char* known : kSoundOutputValues) {
        if (std::string(value) == known) {
            return {};
        }
        accepted += accepted.empty() ? "" : ", ";
        accepted += known;
    }
    return std::string(soundkit::kOutputSetting) + "=" + value + " is not known (accepted: " + accepted +
           "; unset plays on the default sound device): playing on the default device";
}
