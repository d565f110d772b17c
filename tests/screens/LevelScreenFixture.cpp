/*
 * Helpers and a fixture for level-screen tests: UI documents are read through the game's scene
 * loaders with a scene's messages, and single touches go straight to the GL view. The fixture
 * seeds the particle random sequence and snapshots the level settings in SetUp, then restores them
 * in TearDown. Its methods step the game frame by frame until a screen or state appears, entering
 * stages through the loading screen and driving the hero by the right arrow. Level texts are
 * edited into a copy of the scenes file in resources before a launch, and endGame tears the
 * director, application and stored defaults down.
 */
#include "tests/screens/LevelScreenFixture.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/core/GxUserDefault.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/NXApplicationContext.h"
#include "game/NXLeveleditorNode.h"
#include "levels/LVSettings.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXActions.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXSceneLoaders.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/game/GameTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace screens_test {

namespace {

// Longer than the hero's appearance, and than his walk from beside a flag onto it.
constexpr int kAppearanceFrameLimit = 300;
constexpr int kWalkToFlagFrameLimit = 120;

}  // namespace

// Each lookup is null-checked, so a missing scenes file, a missing "scenes" key, an empty scene
// name or an unknown scene all leave the messages null before the loader library is built; the
// path is taken under "UI/", so "confirm.gui" reads "UI/confirm.gui".
gx::GxNode* readBundleDocument(const std::string& fileName, const std::string& sceneName) {
    gx::GxDictionary* messages = nullptr;
    gx::GxDictionary* scenesFile = noxvale::NXApplicationContext::sharedContext()->scenesDictionary();
    auto* scenes = scenesFile != nullptr ? dynamic_cast<gx::GxDictionary*>(scenesFile->objectForKey("scenes")) : nullptr;
    auto* entry = scenes != nullptr && !sceneName.empty() ? dynamic_cast<gx::GxDictionary*>(scenes->objectForKey(sceneName))
                                                          : nullptr;
    if (entry != nullptr) {
        messages = dynamic_cast<gx::GxDictionary*>(entry->objectForKey("messages"));
    }
    gx::extension::GxNodeLoaderLibrary* library = noxvale::createSceneLoaderLibrary(messages);
    auto* reader = new gx::extension::GuiReader(library);
    gx::GxNode* root = reader->readNodeGraphFromFile(("UI/" + fileName).c_str());
    // The reader and library are released once the graph is read; the root goes to the caller.
    reader->release();
    library->release();
    return root;
}

// The view's handlers take a count and parallel arrays, so the one touch is wrapped as arrays of
// length one, with the id widened to std::intptr_t.
void touchView(TouchPhase phase, long id, float x, float y) {
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    std::intptr_t ids[] = {id};
    float xs[] = {x};
    float ys[] = {y};
    switch (phase) {
        case TouchPhase::began:
            view->handleTouchesBegin(1, ids, xs, ys);
            break;
        case TouchPhase::moved:
            view->handleTouchesMove(1, ids, xs, ys);
            break;
        case TouchPhase::ended:
            view->handleTouchesEnd(1, ids, xs, ys);
            break;
        case TouchPhase::cancelled:
            view->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

void LevelScreenFixture::SetUp() {
    FrontScreenFixture::SetUp();
    // The stages' particles draw from the process's one random sequence: every test starts it afresh.
    std::srand(kParticleSeed);
    // The snapshot is taken after the base SetUp, and convertRatio() is read once for x and once
    // for y.
    const LVSettings* settings = LVSettings::sharedInstance();
    savedSettings_ = {settings->pointsPerMeter, settings->paused,           settings->deviceCode,
                      settings->hdSuffix,       settings->hd2Suffix,        settings->convertRatio().x,
                      settings->convertRatio().y};
}

// The base TearDown runs first, then the world is cleared and each saved field is written back,
// the ratio through its setter.
void LevelScreenFixture::TearDown() {
    FrontScreenFixture::TearDown();
    LVSettings* settings = LVSettings::sharedInstance();
    settings->setWorld(nullptr);
    settings->pointsPerMeter = savedSettings_.pointsPerMeter;
    settings->paused = savedSettings_.paused;
    settings->deviceCode = savedSettings_.deviceCode;
    settings->hdSuffix = savedSettings_.hdSuffix;
    settings->hd2Suffix = savedSettings_.hd2Suffix;
    settings->setConvertRatio(gx::GxPoint(savedSettings_.convertRatioX, savedSettings_.convertRatioY));
}

void LevelScreenFixture::editLevelTexts(const std::map<std::string, std::string>& texts) {
    const std::string target = resources + "/oruk.plist";
    // Removed first, so if an assertion below stops the edit, no copy from an earlier edit stays
    // in resources.
    std::filesystem::remove(target);
    gx::GxDictionary* root = gx::GxDictionary::createWithContentsOfFile((bundleFolder() + "/oruk.plist").c_str());
    // A failed ASSERT here returns from this method only, not from the calling test.
    ASSERT_NE(root, nullptr);
    auto* scenes = dynamic_cast<gx::GxDictionary*>(root->objectForKey("scenes"));
    auto* level = scenes != nullptr ? dynamic_cast<gx::GxDictionary*>(scenes->objectForKey("level")) : nullptr;
    auto* messages = level != nullptr ? dynamic_cast<gx::GxDictionary*>(level->objectForKey("messages")) : nullptr;
    ASSERT_NE(messages, nullptr);
    // Each pair is set under scenes, level, messages in the copy read from the bundle; entries not
    // named keep their bundle text.
    for (const auto& [key, text] : texts) {
        messages->setObject(gx::GxString::create(text), key);
    }
    // Written into resources; the bundle's own file is only read.
    game_test::writeDictionary(root, target);
}

void LevelScreenFixture::launchOnWelcome(const std::string& language) {
    launch(language);
    ASSERT_NE(show<noxvale::NXWelcomeLayer>(), nullptr);
}

// The condition is checked before every frame and once after the loop: with frames = 3 and a
// condition that turns true after the second frame, two frames run and true is returned; already
// true, no frame runs.
bool LevelScreenFixture::runUntil(const std::function<bool()>& condition, int frames) {
    for (int frame = 0; frame < frames && !condition(); ++frame) {
        runFrames(1);
    }
    return condition();
}

noxvale::NXLevelLayer* LevelScreenFixture::runUntilLevelAfterLoading(int frames) {
    bool loadingCame = false;
    // loadingCame latches once the loading screen is seen, so a level screen running before it
    // does not end the wait.
    const bool levelCame = runUntil([this, &loadingCame] {
        loadingCame = loadingCame || running<noxvale::NXLoadingLayer>() != nullptr;
        return loadingCame && running<noxvale::NXLevelLayer>() != nullptr;
    }, frames);
    return levelCame ? running<noxvale::NXLevelLayer>() : nullptr;
}

bool LevelScreenFixture::walkOntoTheLastFlag(noxvale::NXLevelLayer* level) {
    oruk::sprites::character* hero = level->getNodeLeveleditor()->getHero();
    // No hero, or one not able to act within 300 frames, returns false before any key is pressed.
    if (hero == nullptr || !runUntil([hero] { return hero->mayAct(); }, kAppearanceFrameLimit)) {
        return false;
    }
    // Its touch starts the victory, which ends the hero's play.
    LevelLoader* loader = level->getNodeLeveleditor()->getLoader();
    // Only the checkpoint with the last id passes the filter, and the hero is placed by it.
    const unsigned last = oruk::sprites::checkpoint::lastCheckpointId(loader);
    noxvale::forEachCheckpoint(loader, oruk::sprites::checkpoint::FilterById(last),
                               [hero](const oruk::sprites::checkpoint& flag) { flag.placeCharacter(hero); });
    // The arrow is held while frames run and released afterwards whatever the outcome, so the next
    // input starts with it up.
    keys->gxKeyUpdate(gx::platform::kKeyCodeRightArrow, true);
    // The victory is seen as mayAct turning false within 120 frames.
    const bool began = runUntil([hero] { return !hero->mayAct(); }, kWalkToFlagFrameLimit);
    keys->gxKeyUpdate(gx::platform::kKeyCodeRightArrow, false);
    return began;
}

void LevelScreenFixture::endGame() {
    // Keys go first, then the director, the application, the shared user defaults and the defaults
    // store.
    keys.reset();
    gx::GxDirector::sharedDirector()->purgeDirector();
    endApplication();
    gx::GxUserDefault::purgeSharedUserDefault();
    gx::platform::DefaultsStore::resetStandard();
}

noxvale::NXLevelLayer* LevelScreenFixture::enterStage(int stageId, bool help) {
    gx::GxNode* from = runningLayer();
    // Without a running layer there is nothing to run the action on: null.
    if (from == nullptr) {
        return nullptr;
    }
    // The first argument is stageId / 100 in integer division: 203 gives 2 and 203.
    from->runAction(noxvale::NXActions::createShowLevelSceneAction(stageId / 100, stageId, true, help));
    if (help) {
        // Up to 120 frames for the loading screen to have its scene loaded; validate is pressed
        // whether or not that wait succeeded.
        runUntil([this] {
            auto* loading = running<noxvale::NXLoadingLayer>();
            return loading != nullptr && loading->getLoadedScene() != nullptr;
        }, 120);
        press(oruk::commons::notification::pad::validate);
    }
    // Up to 120 more frames for a level screen; whatever is running then is returned, null if
    // none.
    runUntil([this] { return running<noxvale::NXLevelLayer>() != nullptr; }, 120);
    return running<noxvale::NXLevelLayer>();
}

}  // namespace screens_test
