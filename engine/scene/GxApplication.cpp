#include "engine/scene/GxApplication.h"

#include "engine/core/GxDevice.h"
#include "engine/scene/GxDirectorCaller.h"

#include <cstdlib>
#include <utility>

namespace gx {

namespace {

GxApplication* sharedApplicationInstance = nullptr;

// Language codes in the order they are compared.
const std::pair<const char*, GxLanguageType> kLanguageCodes[] = {
    {"zh", kGxLanguageChinese},   {"en", kGxLanguageEnglish},    {"fr", kGxLanguageFrench},
    {"it", kGxLanguageItalian},   {"de", kGxLanguageGerman},     {"es", kGxLanguageSpanish},
    {"nl", kGxLanguageDutch},     {"ru", kGxLanguageRussian},    {"ko", kGxLanguageKorean},
    {"ja", kGxLanguageJapanese},  {"hu", kGxLanguageHungarian},  {"pt", kGxLanguagePortuguese},
    {"ar", kGxLanguageArabic},
};

// The user's first preferred language as the host names it: the first entry of LANGUAGE, else the
// locale of messages.
std::string preferredLocaleName() {
    const char* languageList = std::getenv("LANGUAGE");
    if (languageList != nullptr && languageList[0] != '\0') {
        std::string list(languageList);
        return list.substr(0, list.find(':'));
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return std::string();
}

}  // namespace

GxApplication::GxApplication() {
    sharedApplicationInstance = this;
}

GxApplication::~GxApplication() {
    if (sharedApplicationInstance == this) {
        sharedApplicationInstance = nullptr;
    }
}

GxApplication* GxApplication::sharedApplication() {
    return sharedApplicationInstance;
}

int GxApplication::run() {
    if (applicationDidFinishLaunching()) {
        GxDirectorCaller::sharedDirectorCaller()->startMainLoop();
    }
    return 0;
}

void GxApplication::setAnimationInterval(double seconds) {
    GxDirectorCaller::sharedDirectorCaller()->setAnimationInterval(seconds);
}

GxLanguageType GxApplication::getCurrentLanguage() {
    return languageFromLocaleName(preferredLocaleName());
}

GxTargetPlatform GxApplication::getTargetPlatform() {
    // The platform layer tells the device kind at start-up; every kind but a tablet counts as a phone.
    return GxDevice::getIdiom() == kGxDeviceIdiomTablet ? kGxTargetTablet : kGxTargetPhone;
}

GxLanguageType GxApplication::languageFromLocaleName(const std::string& localeName) {
    const std::string code = localeName.substr(0, localeName.find_first_of("_-.@"));
    for (const auto& [languageCode, language] : kLanguageCodes) {
        if (code == languageCode) {
            return language;
        }
    }
    return kGxLanguageEnglish;
}

}  // namespace gx
