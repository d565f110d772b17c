/*
 * Builds the host's device facts: the kernel release from uname, the preferred languages from the
 * environment and the model name from the setting. currentDevice builds them once, on its first
 * call, and every later call returns that same copy.
 */
#include "platform/linux/HostDevice.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace gx::platform {

namespace {

// LANGUAGE, a colon-separated list, wins over the single locale variables, and empty entries are
// skipped. A LANGUAGE of only colons gives an empty list, not the "en" fallback.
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
    // The first of these that is set, non-empty and neither C nor POSIX gives the only entry.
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

}  // namespace

std::string languageCodeFromLocaleName(const std::string& localeName) {
    // Cuts at the first '.' or '@', so "pt_BR.UTF-8" becomes "pt_BR", then "pt-BR". With neither
    // character, npos keeps the whole name.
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
    return facts;
}

DeviceFacts& currentDevice() {
    static DeviceFacts facts = detectHostDevice();
    return facts;
}

}  // namespace gx::platform
