#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/NXLoadingSetup.h"
#include "screens/NXSceneNames.h"
#include "tests/screens/FrontScreenFixture.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/WavReading.h"

namespace gx {
class GxDictionary;
}

namespace noxvale {
class NXSettingsLayer;
class NXStagesLayer;
}  // namespace noxvale

namespace screens_test {

// The loading screen as a scene change hands it the help flag and the builder: it keeps both.
class TestLoadingLayer : public LayerNode, public noxvale::NXLoadingSetup {
public:
    void onEnterBefore() override {}
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton*, unsigned int) override { return nullptr; }
    void setHelpShown(bool shown) override { helpShown = shown; }
    void setSceneBuilder(noxvale::NXSceneBuilder sceneBuilder) override { builder = std::move(sceneBuilder); }

    bool helpShown = false;
    noxvale::NXSceneBuilder builder;
};

// Progress a test prepares in the store: per stage id, its best score and badges.
struct StageProgress {
    int id;
    int score;
    bool atoms;
    bool time;
    bool molecules;
};

// The stages, settings, about and help screens over the built bundle, with a scenes file of the
// tests' own worlds (three worlds of four, four and three stages) and its "loading" scene, the URL
// opener recording the addresses it is given, and the sound recorded when asked.
class SettingsScreensFixture : public FrontScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rewrites the scenes files (English and French) after `edit` changed them; before `launch`.
    void editScenes(const std::function<void(gx::GxDictionary* root)>& edit);
    // `launch` with the sound recorded.
    void launchRecording(const std::string& language = "en");
    // What was recorded so far.
    soundkit_test::Recording recorded() const { return soundkit_test::readWav(recording); }

    // Stored results of won stages: a score, the best time inside the limit or not, the flags.
    static void storeProgress(const std::vector<StageProgress>& stages);

    // The stages screen of the world as its scene change builds it, on stage.
    noxvale::NXStagesLayer* showStages(unsigned world);
    // The settings screen with its options panel (true) or its about panel.
    noxvale::NXSettingsLayer* showSettings(bool options);
    void pressButton(gx::extension::GxControlButton* button);
    void touch(gx::extension::GxControlButton* button) { pressButton(button); }
    TestLoadingLayer* runningLoading() { return running<TestLoadingLayer>(); }

    std::vector<std::string> openedAddresses;
    std::string recording;

private:
    void writeScenes(const std::string& bundleFile, const std::string& language);
    std::function<void(gx::GxDictionary*)> sceneEdit;
};

// The seconds limit of every test stage.
constexpr int kStageTimeLimit = 90;

// Time for a press's click, the 0.1 s wait and the next scene's entry.
constexpr float kSceneChangeSeconds = 0.5f;

}  // namespace screens_test

namespace noxvale {

template <>
struct NXSceneName<screens_test::TestLoadingLayer> {
    static constexpr const char* kName = "loading";
};

}  // namespace noxvale
