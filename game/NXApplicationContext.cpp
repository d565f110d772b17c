/*
 * Decides at construction the device class and the resolution class, which set the engine's file
 * search paths, resolution folders and content scale, and registers for controller notifications
 * to track whether a controller is connected. The scenes dictionary is read lazily on first
 * request, choosing the language's own file before "oruk.plist", and is kept retained until
 * destruction. `scenesFileFailure` reuses that read to say what is wrong with the file it chose.
 * The static pointer set in the constructor lets `sharedContext` return the most recently built
 * context.
 */
#include "game/NXApplicationContext.h"

#include "engine/content/GxSpriteFrameCache.h"
#include "engine/core/GxBool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/scene/GxApplication.h"
#include "game/ControllerNotification.h"
#include "platform/linux/HostDevice.h"

#include <vector>

namespace noxvale {

namespace {

// The context built last; the destructor clears it only when it still points at the object being
// destroyed, so destroying an older context leaves a newer one reachable.
NXApplicationContext* sharedInstance = nullptr;

// Models whose screens take the smallest resources; every other model, known or not, takes class 2.
const char* const kFirstGenerationModels[] = {"iPhone1", "iPhone2", "iPhone3", "iPhone4", "iPod1", "iPod2",
                                              "iPod3",   "iPod4",   "iPod5",   "iPad1",   "iPad2"};

constexpr const char* kUserInterfaceFolder = "UI";
constexpr const char* kScenesKey = "scenes";

// One resolution class: its number, the search folder added after "UI", the folder for the
// resolutions order, and the content scale.
struct ResolutionClass {
    int resolution;
    const char* folder;
    const char* resourcesFolder;
    float scale;
};

const ResolutionClass kResolutionClasses[] = {
    {1, "sd", "resources-iphone", 1.0f},
    {2, "hd", "resources-ipad", 2.0f},
    {3, "ipadhd", "resources-ipadhd", 4.0f},
};

// Scenes file codes by language number (0 English has none: it reads the default file).
const char* const kLanguageCodes[] = {nullptr, "zh", "fr", "it", "de", "es", "nl",
                                      "ru",    "ko", "ja", "hu", "pt", "ar"};

// Indexes the code table by language number: language 2 gives "oruk_fr.plist", while 0, negatives
// and numbers past the table's 13 entries give the default file.
std::string scenesFileName(int language) {
    const int codeCount = static_cast<int>(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0]));
    if (language <= 0 || language >= codeCount) {
        return NXApplicationContext::kDefaultScenesFile;
    }
    return std::string("oruk_") + kLanguageCodes[language] + ".plist";
}

// Without a running application the language is English, which leads to the default scenes file.
int currentLanguage() {
    gx::GxApplication* application = gx::GxApplication::sharedApplication();
    return application != nullptr ? static_cast<int>(application->getCurrentLanguage()) : gx::kGxLanguageEnglish;
}

// A name the resources do not hold comes back bare: it must not be read from the working folder.
gx::GxDictionary* readScenesFile(gx::GxFileUtils& fileUtils, const std::string& fullPath) {
    if (!fileUtils.isAbsolutePath(fullPath)) {
        return nullptr;
    }
    return gx::GxDictionary::createWithContentsOfFile(fullPath.c_str());
}

}  // namespace

// The static pointer is set before registering as an observer. Because resolution_ starts at 0 and
// a class is always 1 or 2, the setResolution call below always applies.
NXApplicationContext::NXApplicationContext() {
    sharedInstance = this;
    oruk::addControllerObserver(this, static_cast<gx::SEL_CallFuncO>(&NXApplicationContext::onControllerNotification));
    const DeviceClass found = deviceClass();
    device_ = found.device;
    // Only a device has the on-screen controls; a desktop plays with keys and controllers.
    mobile_ = found.device;
    setResolution(found.resolution);
}

NXApplicationContext::~NXApplicationContext() {
    gx::gxReleaseIfHeld(scenes_);
    oruk::removeControllerObserver(this);
    if (sharedInstance == this) {
        sharedInstance = nullptr;
    }
}

NXApplicationContext* NXApplicationContext::sharedContext() {
    return sharedInstance;
}

NXApplicationContext::DeviceClass NXApplicationContext::deviceClass() {
    return classifyModelName(gx::platform::currentDevice().modelName);
}

// With no comma, rfind gives npos and substr keeps the whole name. "iPad2,5" becomes "iPad2",
// which is class 1. "iPhone10,3" becomes "iPhone10", which is in no list and so is class 2. An
// empty name, or one starting with a comma, is class 1 and no device.
NXApplicationContext::DeviceClass NXApplicationContext::classifyModelName(const std::string& modelName) {
    const std::string model = modelName.substr(0, modelName.rfind(','));
    if (model.empty()) {
        return {1, false};
    }
    for (const char* firstGeneration : kFirstGenerationModels) {
        if (model == firstGeneration) {
            return {1, true};
        }
    }
    return {2, true};
}

// Class 3 gives the search paths {"UI", "ipadhd"}, the order {"resources-ipadhd"} and scale 4. An
// unknown class adds no folder and leaves the previous scale.
void NXApplicationContext::setResolution(int resolution) {
    if (resolution == resolution_) {
        return;
    }
    resolution_ = resolution;
    std::vector<std::string> searchPaths{kUserInterfaceFolder};
    std::vector<std::string> resolutionsOrder;
    for (const ResolutionClass& known : kResolutionClasses) {
        if (known.resolution == resolution) {
            searchPaths.push_back(known.folder);
            resolutionsOrder.push_back(known.resourcesFolder);
            scale_ = known.scale;
        }
    }
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    // An empty lookup dictionary clears any filename lookup left from an earlier class.
    fileUtils->setFilenameLookupDictionary(gx::GxDictionary::create());
    fileUtils->setSearchPaths(searchPaths);
    fileUtils->setSearchResolutionsOrder(resolutionsOrder);
    // Frame lists keep their names across classes ("ui.plist"): the frames read for the old class
    // would otherwise stand for the new class's art.
    gx::GxSpriteFrameCache::purgeSharedSpriteFrameCache();
}

// Only a non-null dictionary is cached, so when both files fail every call reads them again.
gx::GxDictionary* NXApplicationContext::scenesDictionary() {
    if (scenes_ != nullptr) {
        return scenes_;
    }
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    // A full path that is not absolute means the search paths do not hold the language's file, so
    // the default file is tried instead.
    std::string fullPath = fileUtils->fullPathForFilename(scenesFileName(currentLanguage()).c_str());
    if (!fileUtils->isAbsolutePath(fullPath)) {
        fullPath = fileUtils->fullPathForFilename(kDefaultScenesFile);
    }
    gx::GxDictionary* scenes = readScenesFile(*fileUtils, fullPath);
    // A language file that reads but has no "scenes" entry also falls back to the default file,
    // and scenesFile_ then names the default file.
    if (scenes == nullptr || scenes->objectForKey(kScenesKey) == nullptr) {
        fullPath = fileUtils->fullPathForFilename(kDefaultScenesFile);
        scenes = readScenesFile(*fileUtils, fullPath);
    }
    scenesFile_ = fullPath;
    gx::gxReplaceRetained(scenes_, scenes);
    return scenes_;
}

// This check is stricter than scenesDictionary's: the "scenes" entry must itself be a dictionary,
// not just present.
gx::ResourceFailure NXApplicationContext::scenesFileFailure() {
    gx::GxDictionary* scenes = scenesDictionary();
    if (scenes != nullptr && dynamic_cast<gx::GxDictionary*>(scenes->objectForKey(kScenesKey)) != nullptr) {
        return {};
    }
    // The file utilities' own diagnosis, such as a missing or unreadable file, is preferred; the
    // two messages below are used only when it reports nothing.
    std::string problem = gx::GxFileUtils::sharedFileUtils()->fileDataProblem(scenesFile_.c_str());
    if (problem.empty()) {
        problem = scenes == nullptr ? "is not a property list (truncated or damaged)"
                                    : "is not a scenes file: it has no \"scenes\" dictionary";
    }
    return {scenesFile_, problem};
}

// Objects that are not a GxBool are ignored and leave the connection flag as it was.
void NXApplicationContext::onControllerNotification(gx::GxObject* object) {
    auto* connected = dynamic_cast<gx::GxBool*>(object);
    if (connected != nullptr) {
        controllerConnected_ = connected->getValue();
    }
}

}  // namespace noxvale
