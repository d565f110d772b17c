/*
 * Sets up a test stage from the built bundle on a headless window and drives it frame by frame.
 * SetUp saves the shared level settings and registers a PlayRecorder with the checkpoint, win and
 * death notifications. TearDown removes the recorder and restores the settings. startStage builds
 * the level node in a fresh scene, and play and playEvents then feed scripted key events and tick.
 * The recorder's frame counter is the single clock that all of these share.
 */
#include "tests/resources/stages/StageFixture.h"

#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxTime.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/CharacterNotifications.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "levels/LVSettings.h"
#include "levels/LevelLoader.h"
#include "platform/ios/AppDelegate.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/support/StateHash.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace stages_test {

namespace {

}  // namespace

// For stage 101 with no suffix, this gives "<source
// dir>/tests/resources/stages/scripts/stage101.input".
std::string scriptPath(int stageId, const std::string& suffix) {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/resources/stages/scripts/stage" + std::to_string(stageId) +
           suffix + ".input";
}

void PlayRecorder::notify(unsigned int id, bool, bool newlySaved) {
    // A checkpoint saved again is not recorded; ids keep the order in which they were first saved.
    if (newlySaved) {
        savedCheckpoints.push_back(id);
    }
}

void PlayRecorder::onWin(gx::GxObject*) {
    // Every tick counts frame up before the window ticks, so a posting frame is at least 1 and 0
    // can mean "never posted".
    wonAt = frame;
}

void PlayRecorder::onDeath(gx::GxObject*) {
    diedAt = frame;
}

void BundleStageTest::SetUp() {
    GameFolderTest::SetUp();
    // The user's progress stays in the test's folder; every resource comes from the bundle.
    gx::platform::setResourceRoot(GX_BUNDLE_DIR);
    LVSettings* settings = LVSettings::sharedInstance();
    // These values are written back field by field in TearDown, so one test's level can't change
    // the next test's settings.
    saved_ = {settings->pointsPerMeter, settings->deviceCode, settings->hdSuffix, settings->hd2Suffix,
              settings->convertRatio()};
    ASSERT_TRUE(window.open(gx::GxSize(480, 320)));
    application = std::make_unique<game_test::TestApplication>();
    // The recorder joins three observer lists here; TearDown takes it out of all three before
    // releasing it.
    recorder = new PlayRecorder();
    playContext().checkpointObservers.push_back(recorder);
    oruk::addCharacterWinObserver(recorder, static_cast<gx::SEL_CallFuncO>(&PlayRecorder::onWin));
    oruk::addCharacterDieObserver(recorder, static_cast<gx::SEL_CallFuncO>(&PlayRecorder::onDeath));
}

void BundleStageTest::TearDown() {
    // The stage ends before the recorder is unregistered.
    endStage();
    if (recorder != nullptr) {
        oruk::removeCharacterWinObserver(recorder);
        oruk::removeCharacterDieObserver(recorder);
        oruk::checkpoint_notification::removeAll(playContext().checkpointObservers, recorder);
        recorder->release();
        recorder = nullptr;
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    application.reset();
    window.close();
    LVSettings* settings = LVSettings::sharedInstance();
    settings->setWorld(nullptr);
    settings->pointsPerMeter = saved_.pointsPerMeter;
    settings->deviceCode = saved_.deviceCode;
    settings->hdSuffix = saved_.hdSuffix;
    settings->hd2Suffix = saved_.hd2Suffix;
    settings->setConvertRatio(saved_.convertRatio);
    GameFolderTest::TearDown();
}

oruk::context& BundleStageTest::playContext() {
    return oruk::application::sharedApplication()->getContext();
}

noxvale::NXLeveleditorNode* BundleStageTest::startStage(int stageId, const gx::gxTimeRecord& clockStart) {
    oruk::user& user = oruk::user::sharedUser();
    // The world is the stage id's hundreds, so 203 gives world 2.
    user.setWorld(stageId / 100);
    user.setStage(stageId);
    // Resetting the recorder makes frames, checkpoints, wins and deaths count from this stage's
    // start only.
    recorder->frame = 0;
    recorder->savedCheckpoints.clear();
    recorder->wonAt = 0;
    recorder->diedAt = 0;
    // The game clock reads clockStart on a manual clock, which keeps runs repeatable.
    gx::GxTime::setManualClock(clockStart);
    gx::GxDirector::sharedDirector()->startAnimation();
    // The level screen's entry sets the level running.
    playContext().levelRunning = true;
    node = noxvale::NXLeveleditorNode::create();
    if (node == nullptr) {
        return nullptr;
    }
    // As the level screen's document places it: the camera puts the level node's middle at the view's
    // middle, so the node is drawn about its anchor in the middle of its window-sized content.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(gx::GxPoint(0.5f, 0.5f));
    gx::GxScene* scene = gx::GxScene::create();
    scene->addChild(node);
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    // The first stage of a test has no running scene to replace.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    // The first tick makes the scene the running one and enters it.
    tick();
    return node;
}

void BundleStageTest::endStage() {
    if (node == nullptr) {
        return;
    }
    // The node is cleared first because the replaced scene holds it; after this, hero, loader and
    // stateHash see no stage.
    node = nullptr;
    gx::GxDirector::sharedDirector()->replaceScene(gx::GxScene::create());
    window.tick();
    // This releases what the scene change left in the pool.
    gx::GxPoolManager::sharedPoolManager()->pop();
}

void BundleStageTest::forgetProgress() {
    oruk::user::sharedUser().resetCheckpoint();
    oruk::context& play = playContext();
    play.atomNames.clear();
    play.moleculeNames.clear();
    play.resetClock();
}

void BundleStageTest::tick() {
    // The count rises before the tick, so notifications posted during the tick carry the new frame
    // number.
    ++recorder->frame;
    window.tick();
}

std::vector<std::uint64_t> BundleStageTest::play(InputScript& script, long frames,
                                                 const std::function<void()>& afterFrame) {
    std::vector<std::uint64_t> hashes;
    // The stage's first frame ran when it was built.
    hashes.push_back(stateHash());
    playEvents(script.events(), frames, [&] {
        hashes.push_back(stateHash());
        if (afterFrame) {
            afterFrame();
        }
        // Returning false means only the frame limit, a win or a death ends play.
        return false;
    });
    return hashes;
}

void BundleStageTest::playEvents(const std::vector<InputScript::Event>& events, long frames,
                                 const std::function<bool()>& done) {
    // The delegate's application factory yields nothing; it is used only to pass keys into the
    // game.
    AppDelegate keyboard([] { return std::unique_ptr<gx::GxApplication>(); });
    std::size_t next = 0;
    // With frames equal to or below the current frame, no tick runs.
    while (recorder->frame < frames && recorder->wonAt == 0 && recorder->diedAt == 0) {
        // Events must be in frame order. Events for the coming frame are applied before its tick.
        // For example, at frame 1, an event marked frame 2 is applied before the tick that makes
        // frame 2. A late event is applied at the next tick.
        for (; next < events.size() && events[next].frame <= recorder->frame + 1; ++next) {
            keyboard.gxKeyUpdate(events[next].keyCode, events[next].pressed);
        }
        tick();
        if (done()) {
            return;
        }
    }
}

std::uint64_t BundleStageTest::stateHash() const {
    std::uint64_t hash = test_support::kHashStart;
    // With no stage running, the hash is just the start value.
    if (node == nullptr) {
        return hash;
    }
    test_support::hashValue(hash, node->getPositionX());
    test_support::hashValue(hash, node->getPositionY());
    test_support::hashBodies(hash, *node->getWorld());
    return hash;
}

oruk::sprites::character* BundleStageTest::hero() const {
    return node != nullptr ? node->getHero() : nullptr;
}

LevelLoader* BundleStageTest::loader() const {
    return node != nullptr ? node->getLoader() : nullptr;
}

std::vector<unsigned> BundleStageTest::checkpointIds() const {
    std::vector<unsigned> ids;
    noxvale::forEachCheckpoint(
        loader(), [](const oruk::sprites::checkpoint&) { return true; },
        [&ids](const oruk::sprites::checkpoint& checkpoint) { ids.push_back(checkpoint.id()); });
    // Sorted so the result does not depend on the order in which forEachCheckpoint visits
    // checkpoints.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace stages_test
