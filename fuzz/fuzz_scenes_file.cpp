// The scenes file: any bytes read as the scenes dictionary of the current language, walked by the
// progress store as the screens walk it, and every message of every scene taken by a label and
// filled with each kind of value a screen passes.
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxUserDefault.h"
#include "engine/scene/GxApplication.h"
#include "fuzz/HeadlessEngine.h"
#include "game/NXApplicationContext.h"
#include "game/ProgressStore.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "screens/NXLabelTTF.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Labels filled per input, so that an input with a great many messages still runs quickly.
constexpr int kLabelLimit = 24;

// Answers the current language only: the scenes file is chosen by it.
class LanguageApplication : public gx::GxApplication {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Reads every record the walk hands out, as a screen's nodes do.
class RecordReader : public oruk::user::visitor {
public:
    void visitStage(const oruk::user::stage_record& stage) override {
        sum_ += stage.id + stage.timeLimit + stage.badges + static_cast<int>(stage.filename.size() + stage.name.size());
    }
    void visitWorld(const oruk::user::world_record& world) override { sum_ += world.badges + world.badgesNeeded; }
    void visitTotals(const oruk::user::totals_record& totals) override { sum_ += totals.score + totals.badges; }

private:
    long long sum_ = 0;
};

std::string& folder() {
    static std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-scenes-" + std::to_string(getpid()))).string();
    return path;
}

bool ready() {
    static LanguageApplication application;
    static const bool made = [] {
        std::filesystem::create_directories(folder());
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::string(GX_SOURCE_DIR) + "/resources/fonts",
                                                  folder() + "/fonts", ignored);
        gx::platform::setResourceRoot(folder());
        gx::platform::setDocumentsDirectoryOverride(folder() + "/documents");
        gx::platform::DefaultsStore::resetStandard();
        gx::GxUserDefault::purgeSharedUserDefault();
        gx::GxFileUtils::purgeFileUtils();
        if (!headlessEngineReady()) {
            return false;
        }
        // The first stage of the first world is the current one, so its notices are looked up.
        oruk::user::sharedUser().setWorld(1);
        oruk::user::sharedUser().setStage(101);
        return true;
    }();
    return made;
}

// Each kind of value the screens hand a label, alone and together.
void fill(noxvale::NXLabelTTF* label) {
    label->setStringWithFormat();
    label->setStringWithFormat(3, 12);
    label->setStringWithFormat(-7);
    label->setStringWithFormat(12.25);
    label->setStringWithFormat("Ice");
    label->setStringWithFormat(5000000000LL);
    label->setStringWithFormat(4L, 9u);
    label->setStringWithFormat("World", 2, 61.5);
}

void fillMessages(gx::GxDictionary* root) {
    auto* scenes = root != nullptr ? dynamic_cast<gx::GxDictionary*>(root->objectForKey("scenes")) : nullptr;
    if (scenes == nullptr) {
        return;
    }
    int labels = 0;
    for (gx::GxDictElement* scene = scenes->getFirstElement(); scene != nullptr; scene = scene->getNext()) {
        auto* entry = dynamic_cast<gx::GxDictionary*>(scene->getObject());
        auto* messages = entry != nullptr ? dynamic_cast<gx::GxDictionary*>(entry->objectForKey("messages")) : nullptr;
        if (messages == nullptr) {
            continue;
        }
        for (gx::GxDictElement* message = messages->getFirstElement(); message != nullptr;
             message = message->getNext()) {
            if (labels++ == kLabelLimit) {
                return;
            }
            noxvale::NXLabelTTF* label = noxvale::NXLabelTTF::create();
            label->setFontName(noxvale::NXLabelTTF::kFontName);
            label->setMessages(messages);
            label->setKey(message->getStrKeyString());
            fill(label);
        }
    }
}

}  // namespace

// Font matching keeps a few blocks inside the system's font library for the life of the process;
// they are not the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) {
        __builtin_trap();
    }
    std::ofstream(folder() + "/" + noxvale::NXApplicationContext::kDefaultScenesFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A context per input: each reads the file afresh, as a new process would.
    auto* context = new noxvale::NXApplicationContext();
    oruk::user& user = oruk::user::sharedUser();
    RecordReader reader;
    user.visit(reader);
    user.getFilename();
    user.getBackground();
    user.noticeText("hint");
    fillMessages(context->scenesDictionary());
    context->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
