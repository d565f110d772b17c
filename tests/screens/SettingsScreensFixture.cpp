/*
 * Builds the test bundle for the stages, settings and about screens and drives those screens in
 * tests. SetUp rebuilds the resources' UI folder as links to the bundle's documents plus a
 * compiled document for TestLoadingLayer. It then writes the English and French scenes files with
 * the tests' worlds and a "loading" scene, and records every URL the opener is given. The helpers
 * store progress, run a scene action and wait, or press a button, all over the shared user store
 * and the running scene. editScenes must come before launch, and TearDown clears the URL recorder.
 */
#include "tests/screens/SettingsScreensFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
#include "platform/linux/UrlOpener.h"
#include "screens/NXActions.h"
#include "screens/NXSceneLoaders.h"
#include "screens/NXSettingsLayer.h"
#include "screens/NXStagesLayer.h"
#include "soundkit/System.h"
#include "tools/guiwriter/GuiDocumentWriter.h"

namespace screens_test {

namespace {

constexpr const char* kLoadingDocument = "testloading";

void registerTestLoadingLayer() {
    // The static flag makes the push run once per process, so repeated SetUp calls never add a
    // second loader entry.
    static const bool registered = [] {
        noxvale::gameNodeLoaders().push_back({"TestLoadingLayer", [] {
                                                  return static_cast<gx::extension::GxNodeLoader*>(
                                                      TestLoadingLayer::Loader<TestLoadingLayer>::loader());
                                              }});
        return true;
    }();
    (void)registered;
}

// The tests' own worlds, named in the language, so that no picture depends on the game's stages.
std::vector<game_test::WorldEntry> testWorlds(const std::string& language) {
    const bool french = language == "fr";
    // The limit goes into every stage as text, so with kStageTimeLimit 90 each stage gets "90".
    const std::string limit = std::to_string(kStageTimeLimit);
    auto stage = [&limit](const char* name) { return game_test::StageEntry{"level", "", name, limit}; };
    return {
        {french ? "Première lueur" : "First Light",
         "6",
         {stage(french ? "Sentier de l'aube" : "Dawn Path"), stage(french ? "Pente tranquille" : "Quiet Slope"),
          stage(french ? "Crête lumineuse" : "Bright Ridge"), stage(french ? "Grand vent" : "High Wind")}},
        {french ? "Cristallerie" : "Crystal Works",
         "14",
         {stage(french ? "Salle des rouages" : "Gear Hall"), stage(french ? "Course vapeur" : "Steam Run"),
          stage(french ? "Coffre de verre" : "Glass Vault"), stage(french ? "Porte du cœur" : "Core Gate")}},
        {french ? "Bord lointain" : "Far Rim",
         "20",
         {stage(french ? "Chemin du bord" : "Edge Walk"), stage(french ? "Dérive stellaire" : "Star Drift"),
          stage(french ? "Dernière balise" : "Last Beacon")}},
    };
}

}  // namespace

void SettingsScreensFixture::SetUp() {
    FrontScreenFixture::SetUp();
    registerTestLoadingLayer();
    // The bundle's documents one by one, so the tests' own loading screen can sit beside them.
    const std::filesystem::path ui = std::filesystem::path(resources) / "UI";
    // The UI entry is removed so it can be rebuilt as a real directory whose entries link one by
    // one to the bundle's documents.
    std::filesystem::remove(ui);
    std::filesystem::create_directories(ui);
    for (const auto& entry : std::filesystem::directory_iterator(bundleFolder() + "/UI")) {
        std::filesystem::create_symlink(entry.path(), ui / entry.path().filename());
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The document's only node is a TestLoadingLayer root; a failed compile ends SetUp here with
    // the writer's error.
    ASSERT_TRUE(guiwriter::compileGuiDocument({{"root", node("TestLoadingLayer", 1)}}, &bytes, &error)) << error;
    // The written name, scene_testloading.gui, is the one the "loading" scene's "filename" points
    // to in writeScenes.
    std::ofstream(ui / ("scene_" + std::string(kLoadingDocument) + ".gui"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A no-op edit still writes both scenes files, so every test gets the test worlds and
    // sceneEdit is never empty.
    editScenes([](gx::GxDictionary*) {});
    // The recorder captures this fixture, so TearDown resets it before the fixture goes away.
    gx::platform::setUrlRecorder([this](const std::string& url) { openedAddresses.push_back(url); });
}

void SettingsScreensFixture::TearDown() {
    gx::platform::setUrlRecorder({});
    FrontScreenFixture::TearDown();
    unsetenv(soundkit::kRecordingPathSetting);
}

void SettingsScreensFixture::editScenes(const std::function<void(gx::GxDictionary*)>& edit) {
    sceneEdit = edit;
    writeScenes("oruk.plist", "en");
    writeScenes("oruk_fr.plist", "fr");
}

void SettingsScreensFixture::writeScenes(const std::string& bundleFile, const std::string& language) {
    const std::string target = resources + "/" + bundleFile;
    // Removing the target first makes the write create a fresh file rather than write through
    // whatever stood at that path.
    std::filesystem::remove(target);
    gx::GxDictionary* root = gx::GxDictionary::createWithContentsOfFile((bundleFolder() + "/" + bundleFile).c_str());
    ASSERT_NE(root, nullptr) << bundleFile;
    // Only the "worlds" entry of the built dictionary is kept; it replaces the bundle's worlds.
    root->setObject(game_test::scenesDictionary("", testWorlds(language))->objectForKey("worlds"), "worlds");
    auto* scenes = dynamic_cast<gx::GxDictionary*>(root->objectForKey("scenes"));
    ASSERT_NE(scenes, nullptr);
    gx::GxDictionary* loading = gx::GxDictionary::create();
    loading->setObject(gx::GxString::create(kLoadingDocument), "filename");
    loading->setObject(gx::GxDictionary::create(), "messages");
    scenes->setObject(loading, "loading");
    // The test's edit runs last, so it can override the worlds and the loading scene set above.
    sceneEdit(root);
    game_test::writeDictionary(root, target);
}

void SettingsScreensFixture::launchRecording(const std::string& language) {
    recording = folder + "/recording.wav";
    setenv(soundkit::kOutputSetting, "wav", 1);
    setenv(soundkit::kRecordingPathSetting, recording.c_str(), 1);
    launch(language);
}

void SettingsScreensFixture::storeProgress(const std::vector<StageProgress>& stages) {
    oruk::user& user = oruk::user::sharedUser();
    for (const StageProgress& stage : stages) {
        user.setScore(stage.id, stage.score);
        // Each stage's time is set 10 s inside or outside the limit: with a limit of 90, true
        // stores 80 and false stores 100.
        user.setTime(stage.id, stage.time ? kStageTimeLimit - 10 : kStageTimeLimit + 10);
        user.setAllAtoms(stage.id, stage.atoms);
        user.setMolecules(stage.id, stage.molecules);
    }
}

noxvale::NXStagesLayer* SettingsScreensFixture::showStages(unsigned world) {
    runningScene()->runAction(noxvale::NXActions::createShowStagesSceneAction(world));
    // Waits kSceneChangeSeconds for the scene to change; if no stages layer is running afterwards,
    // the result is null.
    runSeconds(kSceneChangeSeconds);
    return running<noxvale::NXStagesLayer>();
}

noxvale::NXSettingsLayer* SettingsScreensFixture::showSettings(bool options) {
    runningScene()->runAction(options ? noxvale::NXActions::createShowOptionsSceneAction()
                                      : noxvale::NXActions::createShowAboutSceneAction());
    runSeconds(kSceneChangeSeconds);
    return running<noxvale::NXSettingsLayer>();
}

void SettingsScreensFixture::pressButton(gx::extension::GxControlButton* button) {
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
    // Two frames let the press's action run before the test checks the screen.
    runFrames(2);
}

}  // namespace screens_test
