#include "platform/linux/HostDevice.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace gx::platform {

namespace {

// Dots per inch of an ordinary desktop screen; one and a half times that counts as a dense screen.
constexpr float kStandardDotsPerInch = 96.0f;
constexpr float kDenseScreenFactor = 1.5f;
constexpr float kDenseScreenScale = 2.0f;

std::vector<std::string> hostPreferredLanguages() {
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    if (list != nullptr && list[0] != '\0') {
        std::stringstream entries(list);
        std::string entry;
        while (std::getline(entries, entry, ':')) {
            if (!entry.empty()) {
                languages.push_back(languageCodeFromLocaleName(entry));
            }
        }
        return languages;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0' && std::string(value) != "C" && std::string(value) != "POSIX") {
            languages.push_back(languageCodeFromLocaleName(value));
            return languages;
        }
    }
    languages.push_back("en");
    return languages;
}

float hostScreenScale() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return 1.0f;
    }
    float diagonal = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) {
        return 1.0f;
    }
    return horizontal >= kStandardDotsPerInch * kDenseScreenFactor ? kDenseScreenScale : 1.0f;
}

}  // namespace

std::string languageCodeFromLocaleName(const std::string& localeName) {
    std::string code = localeName.substr(0, localeName.find_first_of(".@"));
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

DeviceFacts detectHostDevice() {
    DeviceFacts facts;
    utsname host{};
    if (uname(&host) == 0) {
        facts.systemVersion = host.release;
    }
    facts.preferredLanguages = hostPreferredLanguages();
    if (const char* model = std::getenv(kDeviceModelSetting)) {
        facts.modelName = model;
    }
    facts.scale = hostScreenScale();
    return facts;
}

DeviceFacts& currentDevice() {
    static DeviceFacts facts = detectHostDevice();
    return facts;
}

}  // namespace gx::platform
