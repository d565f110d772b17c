// Stages: any bytes read as the current stage's level document by the level node, with the game's
// level object classes, in a scene that hands them its audio node, then played through the director
// for a few frames while the hero is walked and made to jump, drawn and torn down. The game's sound
// banks as the build wrote them, the hero's sheet, a particle definition and a scenes file naming
// the stage are put into a folder of the run's own when the target starts.
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "engine/core/GxUserDefault.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "fuzz/StageSheet.h"
#include "game/Application.h"
#include "game/NXAudioNode.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "game/ProgressStore.h"
#include "game/SceneServices.h"
#include "levels/LVSettings.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "soundkit/System.h"
#include "tools/levelkit/HeadlessLevelWindow.h"
#include "tools/levelkit/SheetWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kStageFile = "stage.plist";
constexpr int kStageId = 101;
constexpr int kFrames = 60;

namespace pad = oruk::commons::notification::pad;

class StageApplication : public oruk::application {
public:
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The screen a stage plays in: its audio node, as the level screen's scene gives it.
class StageScene : public gx::GxScene, public oruk::scene_services {
public:
    static StageScene* create() {
        auto* scene = new StageScene();
        scene->init();
        scene->audioNode_ = noxvale::NXAudioNode::create();
        if (scene->audioNode_ != nullptr) {
            scene->addChild(scene->audioNode_, 100);
        }
        scene->autorelease();
        return scene;
    }
    noxvale::NXAudioNode* getAudioNode() override { return audioNode_; }
    void setPaused(bool) override {}

private:
    noxvale::NXAudioNode* audioNode_ = nullptr;  // a child
};

gx::GxDictionary* scenesFile() {
    gx::GxDictionary* stage = gx::GxDictionary::create();
    stage->setObject(gx::GxString::create(kStageFile), "filename");
    stage->setObject(gx::GxString::create("first"), "name");
    stage->setObject(gx::GxString::create("60"), "time");
    gx::GxDictionary* notices = gx::GxDictionary::create();
    notices->setObject(gx::GxString::create("Jump!"), "hint");
    stage->setObject(notices, "notices");
    gx::GxArray* stages = gx::GxArray::create();
    stages->addObject(stage);
    gx::GxDictionary* world = gx::GxDictionary::create();
    world->setObject(gx::GxString::create("one"), "name");
    world->setObject(gx::GxString::create("0"), "badges");
    world->setObject(stages, "stages");
    gx::GxArray* worlds = gx::GxArray::create();
    worlds->addObject(world);
    gx::GxDictionary* root = gx::GxDictionary::create();
    root->setObject(gx::GxDictionary::create(), "scenes");
    root->setObject(worlds, "worlds");
    return root;
}

// A small particle definition with an image of the hero's sheet.
const char* kParticles = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>20</real><key>duration</key><real>-1</real><key>emitterType</key><real>0</real>
<key>particleLifespan</key><real>0.5</real><key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>4</real><key>speed</key><real>20</real><key>angle</key><real>90</real>
<key>angleVariance</key><real>30</real><key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>1</real>
<key>startColorAlpha</key><real>1</real><key>textureFileName</key><string>hero.png</string>
</dict></plist>
)";

std::string& folder() {
    static std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-stage-" + std::to_string(getpid()))).string();
    return path;
}

levelkit::HeadlessLevelWindow& window() {
    static levelkit::HeadlessLevelWindow made;
    return made;
}

bool ready() {
    static const bool made = [] {
        const std::string& resources = folder();
        std::filesystem::create_directories(resources + "/Particles");
        gx::platform::setResourceRoot(resources);
        gx::platform::setDocumentsDirectoryOverride(resources + "/documents");
        gx::platform::setCachesDirectoryOverride(resources + "/caches");
        gx::platform::DefaultsStore::resetStandard();
        gx::GxUserDefault::purgeSharedUserDefault();
        gx::GxFileUtils::purgeFileUtils();
        setenv(soundkit::kOutputSetting, "silent", 1);
        for (const char* bank : {"Master Bank.bank", "Master Bank.bank.strings"}) {
            std::error_code failed;
            std::filesystem::copy_file(std::string(GX_GAME_BANK_DIRECTORY) + "/" + bank, resources + "/" + bank,
                                       std::filesystem::copy_options::overwrite_existing, failed);
            if (failed) {
                return false;
            }
        }
        std::string error;
        if (!levelkit::writeSheetDocument(stageCharacterSheet(), resources, &error)) {
            return false;
        }
        std::ofstream(resources + "/Particles/particloruk.plist") << kParticles;
        // A particle definition's image is found beside it.
        std::filesystem::copy_file(resources + "/hero.png", resources + "/Particles/hero.png",
                                   std::filesystem::copy_options::overwrite_existing);
        if (!gx::GxPropertyList::writeDictionaryToFile(scenesFile(), resources + "/oruk.plist") ||
            !window().open(gx::GxSize(480, 320))) {
            return false;
        }
        // The application lives until the process ends, as on the device: the sound kit's own
        // process-wide objects go before anything destroyed at exit.
        new StageApplication();
        oruk::user::sharedUser().setWorld(kStageId / 100);
        oruk::user::sharedUser().setStage(kStageId);
        gx::GxPoolManager::sharedPoolManager()->pop();
        return true;
    }();
    return made;
}

// The pad as a player uses it once the hero has appeared: walk right, jump, jump again in the air,
// turn round.
void pressPad(int frame) {
    switch (frame) {
    case 20:
        pad::notify(pad::observers(), pad::right, true);
        break;
    case 30:
    case 36:
        pad::notify(pad::observers(), pad::jump, true);
        pad::notify(pad::observers(), pad::jump, false);
        break;
    case 44:
        pad::notify(pad::observers(), pad::right, false);
        pad::notify(pad::observers(), pad::left, true);
        break;
    case 54:
        pad::notify(pad::observers(), pad::left, false);
        break;
    default:
        break;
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
    std::ofstream(folder() + "/" + kStageFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Every input starts at the stage's beginning with a fresh play context.
    oruk::user::sharedUser().resetCheckpoint();
    oruk::context& play = oruk::application::sharedApplication()->getContext();
    play.levelRunning = true;
    play.resetClock();
    play.atomNames.clear();
    play.moleculeNames.clear();

    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    if (noxvale::NXLeveleditorNode* stage = noxvale::NXLeveleditorNode::create()) {
        StageScene* scene = StageScene::create();
        scene->addChild(stage);
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            pressPad(frame);
            window().tick();
        }
        director->replaceScene(gx::GxScene::create());
        window().tick();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    LVSettings::sharedInstance()->markedObjects()->removeAllObjects();
    // Every input starts from an empty file lookup cache, so a saved reproducer runs alone as it ran here.
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
