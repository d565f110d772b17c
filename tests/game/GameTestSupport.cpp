/*
 * Support for game tests: it builds scenes dictionaries for property-list files and a test
 * application with a GL view and an empty first scene. Its fixtures give each test its own scratch
 * folder with resources, documents and caches directories, silent audio and English. Teardown
 * undoes all of that again. GameApplicationTest also copies in the game sound banks and holds one
 * TestApplication at a time, draining the pool before destroying it.
 */
#include "tests/game/GameTestSupport.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "engine/core/GxUserDefault.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/PlatformDirectories.h"
#include "soundkit/System.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/synth/GameSounds.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace game_test {

namespace {

// Empty values are skipped, so the key is absent rather than holding an empty string.
void setText(gx::GxDictionary* dictionary, const std::string& key, const std::string& value) {
    if (!value.empty()) {
        dictionary->setObject(gx::GxString::create(value), key);
    }
}

}  // namespace

// Layout: the root holds "scenes" with an optional "marker", and "worlds", an array of worlds.
// Each world has a name, badges and a "stages" array whose entries carry filename, background,
// name and time.
gx::GxDictionary* scenesDictionary(const std::string& marker, const std::vector<WorldEntry>& worlds) {
    gx::GxDictionary* root = gx::GxDictionary::create();
    gx::GxDictionary* scenes = gx::GxDictionary::create();
    setText(scenes, "marker", marker);
    root->setObject(scenes, "scenes");
    gx::GxArray* worldArray = gx::GxArray::create();
    for (const WorldEntry& world : worlds) {
        gx::GxDictionary* worldEntry = gx::GxDictionary::create();
        setText(worldEntry, "name", world.name);
        setText(worldEntry, "badges", world.badges);
        gx::GxArray* stages = gx::GxArray::create();
        for (const StageEntry& stage : world.stages) {
            gx::GxDictionary* stageEntry = gx::GxDictionary::create();
            setText(stageEntry, "filename", stage.filename);
            setText(stageEntry, "background", stage.background);
            setText(stageEntry, "name", stage.name);
            setText(stageEntry, "time", stage.time);
            stages->addObject(stageEntry);
        }
        worldEntry->setObject(stages, "stages");
        worldArray->addObject(worldEntry);
    }
    root->setObject(worldArray, "worlds");
    return root;
}

void writeDictionary(gx::GxDictionary* dictionary, const std::string& path) {
    // ASSERT in a void helper fails the test but only returns from this helper, so the caller
    // keeps running.
    ASSERT_TRUE(gx::GxPropertyList::writeDictionaryToFile(dictionary, path)) << path;
}

TestApplication::TestApplication() {
    // The view and first scene are given as factories, so neither is made until the application
    // asks.
    setOpenGLViewSource([] { return gx::GxEGLView::sharedOpenGLView(); });
    setFirstSceneFactory([] {
        auto* scene = new gx::GxScene();
        scene->init();
        return scene;
    });
}

void GameFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs of one build folder running at the same time apart.
    folder = test_support::scratchFolder() + "game_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" +
             info->name();
    // Removing first means files left by an earlier run under the same name do not carry over.
    std::filesystem::remove_all(folder);
    resources = folder + "/resources";
    std::filesystem::create_directories(resources);
    std::filesystem::create_directories(folder + "/caches");
    gx::platform::setResourceRoot(resources);
    gx::platform::setDocumentsDirectoryOverride(folder + "/documents");
    gx::platform::setCachesDirectoryOverride(folder + "/caches");
    // Shared defaults and file utilities are reset so they start fresh and use the directories set
    // above.
    gx::platform::DefaultsStore::resetStandard();
    gx::GxUserDefault::purgeSharedUserDefault();
    gx::GxFileUtils::purgeFileUtils();
    gx::platform::currentDevice().modelName.clear();
    // The third argument 1 overwrites any value already in the environment.
    setenv(soundkit::kOutputSetting, "silent", 1);
    setenv("LANGUAGE", "en", 1);
}

void GameFolderTest::TearDown() {
    unsetenv(soundkit::kOutputSetting);
    gx::GxUserDefault::purgeSharedUserDefault();
    gx::platform::DefaultsStore::resetStandard();
    gx::GxFileUtils::purgeFileUtils();
    // Empty strings clear the overrides set in SetUp before the folder itself is deleted.
    gx::platform::setDocumentsDirectoryOverride("");
    gx::platform::setCachesDirectoryOverride("");
    gx::platform::setResourceRoot("");
    std::filesystem::remove_all(folder);
}

void GameFolderTest::writeGameBanks() {
    ASSERT_TRUE(sound_test::copyGameBanks(resources));
}

void GameApplicationTest::SetUp() {
    GameFolderTest::SetUp();
    writeGameBanks();
}

void GameApplicationTest::TearDown() {
    // The application is ended before the base teardown clears the directories and defaults it was
    // started with.
    endApplication();
    GameFolderTest::TearDown();
}

TestApplication& GameApplicationTest::startApplication() {
    // Any earlier application is ended first, so only one exists at a time.
    endApplication();
    application = std::make_unique<TestApplication>();
    return *application;
}

void GameApplicationTest::endApplication() {
    // Pending pool objects are released while the application still exists, before it is
    // destroyed.
    drainPool();
    application.reset();
}

void GameApplicationTest::drainPool() {
    gx::GxPoolManager::sharedPoolManager()->pop();
}

}  // namespace game_test
