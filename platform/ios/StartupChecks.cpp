/*
 * Checks run before the game starts: finding and validating the resource folder, test-loading the
 * two sound banks through the bank reader, asking a throwaway headless GL context for the largest
 * surface side and comparing a pixel size with it, and vetting the sound-kit output setting. Each
 * check reports a problem as a one-line message in a string rather than exiting, and the functions
 * share no state. The static_assert ties the bank reader's file-size bound to the one for every
 * other resource, so the bank size message quotes the same limit.
 */
#include "platform/ios/StartupChecks.h"

#include "engine/core/GxFileUtils.h"
#include "game/NXAudioSystem.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/HeadlessGLContext.h"
#include "soundbank/BankSystem.h"
#include "soundbank/DiskFile.h"
#include "soundkit/System.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

using gx::platform::pathExcerpt;
using gx::platform::quoted;

// The values the sound kit reads from its output setting; unset plays on the default device.
constexpr const char* kSoundOutputValues[] = {"wav", "silent"};

// One bound for every resource file, the banks among them.
static_assert(soundkit::DiskFile::kMaxFileSize == gx::GxFileUtils::kMaxResourceFileSize);

// In the order the game loads them: the strings bank names what the master bank holds.
constexpr const char* kSoundBanks[] = {noxvale::NXAudioSystem::kMasterBankFile,
                                       noxvale::NXAudioSystem::kMasterStringsBankFile};

}  // namespace

// SDL_GetBasePath returns a copy the caller must SDL_free. A null result yields "", which
// resolveResourceFolder reports as a missing folder. A base of "/opt/oruk/" gives
// "/opt/oruk/generated-resources".
std::string defaultResourceFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    // The base path ends with a separator.
    const std::string folder = std::string(base) + kBundleFolderName;
    SDL_free(base);
    return folder;
}

// Normalization is lexical only, so symlinks are not resolved. With the working folder /home/p,
// "res/../data/" becomes "/home/p/data/" and is returned as "/home/p/data".
bool resolveResourceFolder(const std::string& folder, std::string& absoluteFolder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    // Failures of absolute and status are not inspected here. A path that cannot be examined gets
    // a status for which exists() is false, so it is reported as not existing.
    const fs::path absolute = fs::absolute(folder, failure).lexically_normal();
    const fs::file_status status = fs::status(absolute, failure);
    if (folder.empty() || !fs::exists(status)) {
        error = "the resource folder " + pathExcerpt(folder) + " does not exist";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = "the resource folder " + pathExcerpt(folder) + " is not a folder";
        return false;
    }
    // On error the iterator equals the end iterator, so `failure` must be tested first, or an
    // unreadable folder would be reported as empty.
    const fs::directory_iterator entries(absolute, failure);
    if (failure) {
        error = "the resource folder " + pathExcerpt(folder) + " cannot be read (" + failure.message() + ")";
        return false;
    }
    // Only the first entry is looked at, and an entry of any kind counts.
    if (entries == fs::directory_iterator()) {
        error = "the resource folder " + pathExcerpt(folder) + " is empty";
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

// Starts the bank reader synchronously and tries each bank in order, stopping at the first
// problem. The reader's release is reached after every break, so the message is the only trace
// left.
bool checkSoundBanks(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    soundkit::studio::BankSystem system;
    if (system.initialize(soundkit::studio::kInitSynchronousUpdate) != soundkit::kResultOk) {
        error = "the sound banks cannot be checked: the bank reader does not start";
        return false;
    }
    bool loaded = true;
    for (const char* name : kSoundBanks) {
        const fs::path path = fs::path(folder) / name;
        std::error_code failure;
        // Follows symlinks, so a link to a regular file passes.
        if (!fs::is_regular_file(path, failure)) {
            error = "the sound bank " + quoted(name) + " is not in the resource folder " + pathExcerpt(folder);
            loaded = false;
            break;
        }
        // The bank reader would refuse it as damaged: the user is told what is wrong with it instead.
        const std::uintmax_t size = fs::file_size(path, failure);
        // When the size cannot be read, `failure` is set and the size test is skipped, which
        // leaves the load below to decide.
        if (!failure && size > soundkit::DiskFile::kMaxFileSize) {
            error = "the sound bank " + pathExcerpt(path.string()) + " is " + std::to_string(size) +
                    " bytes, larger than any resource may be (" +
                    std::to_string(soundkit::DiskFile::kMaxFileSize >> 20) + " MiB)";
            loaded = false;
            break;
        }
        soundkit::studio::Bank bank;
        // The bus count is queried as well, so a bank that loads but cannot be read back is also
        // reported as damaged, with the kit's result number.
        soundkit::Result result = system.loadBankFile(path.c_str(), 0, &bank);
        int busCount = 0;
        if (result == soundkit::kResultOk) {
            result = bank.getBusCount(&busCount);
        }
        if (result != soundkit::kResultOk) {
            error = "the sound bank " + pathExcerpt(path.string()) + " is damaged (the bank reader's result " +
                    std::to_string(result) + ")";
            loaded = false;
            break;
        }
    }
    system.release();
    return loaded;
}

// Takes the smallest of the renderbuffer, texture and viewport limits, because a surface must fit
// all of them. For example, 16384, 8192 and 16384x16384 give 8192. A 1x1 context is enough to ask.
int largestSurfaceSide() {
    gx::platform::HeadlessGLContext probe;
    if (!probe.create(1, 1)) {
        return 0;
    }
    GLint renderbufferSize = 0;
    GLint textureSize = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbufferSize, textureSize, viewport[0], viewport[1]});
}

// A largestSide of 0 or less means unknown and passes everything. 480x320 points at scale 2 is
// 960x640 pixels and passes against 8192, while 20000x640 fails and the message names both
// numbers.
bool checkSurfaceSize(std::int64_t pixelWidth, std::int64_t pixelHeight, int largestSide, std::string& error) {
    if (largestSide <= 0 || (pixelWidth <= largestSide && pixelHeight <= largestSide)) {
        return true;
    }
    error = std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
            " pixels, more than the GL's drawing surface holds (at most " + std::to_string(largestSide) +
            " pixels a side)";
    return false;
}

// A null or empty setting is treated like unset. Values match exactly, so "WAV" draws the
// complaint. The message says the default device will be used, but this function only builds the
// text and changes nothing.
std::string soundOutputComplaint(const char* value) {
    if (value == nullptr || value[0] == '\0') {
        return {};
    }
    std::string accepted;
    for (const char* known : kSoundOutputValues) {
        if (std::string(value) == known) {
            return {};
        }
        // The separator goes only between entries, giving "wav, silent".
        accepted += accepted.empty() ? "" : ", ";
        accepted += known;
    }
    return std::string(soundkit::kOutputSetting) + "=" + gx::platform::excerpt(value) +
           " is not known (accepted: " + accepted +
           "; unset plays on the default sound device): playing on the default device";
}
