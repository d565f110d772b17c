/*
 * Walks one player's road through the welcome, stages, settings and about screens, once with the
 * pad in English and once with the keys in French. At each step it checks the running layer, the
 * stored user state, a screenshot against that language's golden and, at the end of the options,
 * the recorded sound. Frame counts taken from recorded() at marks along the road bound two spans:
 * one where the home music must be heard, and one where nothing may be heard while both sounds are
 * off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/GxControlButton.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "screens/NXAboutNode.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXHelpNode.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXScene.h"
#include "screens/NXSettingsLayer.h"
#include "screens/NXStageNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/SettingsScreensFixture.h"

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using noxvale::NXOptionsNode;
using noxvale::NXSettingsLayer;
using noxvale::NXStagesLayer;
using noxvale::NXWelcomeLayer;

// Louder than the recorder's noise floor.
constexpr int kAudible = 200;
// A player's pace between keys.
constexpr float kBetweenKeysSeconds = 0.1f;

// One instantiation: the input every press goes through and the language used for the launch and
// for the golden names.
struct RoadCase {
    Input input;
    const char* language;
};

// gtest prints a failing parameter with this, as "pad, en", instead of as raw bytes.
void PrintTo(const RoadCase& example, std::ostream* out) {
    *out << (example.input == Input::pad ? "pad, " : "keys, ") << example.language;
}

class SettingsScreensRoadTest : public SettingsScreensFixture, public ::testing::WithParamInterface<RoadCase> {
protected:
    // Each press is followed by a player's pause, so the screen takes one key before the next
    // arrives.
    void press(pad::button button) {
        FrontScreenFixture::press(button, GetParam().input);
        runSeconds(kBetweenKeysSeconds);
    }
    // Also waits out a scene change, so the running<...>() check after it sees the screen the key
    // led to.
    void pressAndChange(pad::button button) {
        press(button);
        runSeconds(kSceneChangeSeconds);
    }
    std::string golden(const std::string& screen) { return goldenName(screen, GetParam().language); }
};

// A player's road through the menus: the stages of world 1 and, opened by the badges won there,
// world 2 and back; the options with both sounds switched off, the help, and a reset that tells
// the story again; the about panel's links and credits.
TEST_P(SettingsScreensRoadTest, StagesOptionsAndAbout) {
    launchRecording(GetParam().language);
    // The stored stages of world 1, set before the welcome screen shows; after the reset, stage
    // 101's score must read back as 0.
    storeProgress({{101, 300, true, true, true},
                   {102, 250, true, true, false},
                   {103, 220, false, false, true},
                   {104, 180, false, false, false}});
    ASSERT_NE(show<NXWelcomeLayer>(), nullptr);
    runSeconds(kSceneChangeSeconds);

    pressAndChange(pad::validate);
    NXStagesLayer* stages = running<NXStagesLayer>();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 1);
    EXPECT_TRUE(looksLike(golden("stages-world1")));
    // Three right presses from the first tile land on the fourth, checked by focus; only the
    // fourth press after that turns to world 2.
    for (int tile = 1; tile < 4; ++tile) {
        press(pad::right);
    }
    EXPECT_EQ(stages->getFocusButton(), stages->getNodeStage04()->getButton());
    pressAndChange(pad::right);
    stages = running<NXStagesLayer>();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 2);
    EXPECT_TRUE(looksLike(golden("stages-world2")));
    pressAndChange(pad::left);
    ASSERT_NE(running<NXStagesLayer>(), nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 1);
    pressAndChange(pad::back);
    NXWelcomeLayer* welcome = running<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);

    // On the welcome screen, left then validate opens the settings on the options. Later, right
    // then validate opens the about panel.
    press(pad::left);
    pressAndChange(pad::validate);
    NXSettingsLayer* settings = running<NXSettingsLayer>();
    ASSERT_NE(settings, nullptr);
    NXOptionsNode* options = settings->getNodeOptions();
    EXPECT_TRUE(looksLike(golden("options")));
    // Everything recorded so far is the home music span checked as loud at the end.
    const std::size_t musicEnd = recorded().frames();
    touch(options->getButtonOptions01R());
    touch(options->getButtonOptions02R());
    EXPECT_FALSE(oruk::user::sharedUser().getSetting(NXOptionsNode::kEffectsSetting));
    EXPECT_FALSE(oruk::user::sharedUser().getSetting(NXOptionsNode::kMusicSetting));
    EXPECT_TRUE(settings->getScene()->getAudioNode()->isEffectsMuted());
    EXPECT_TRUE(settings->getScene()->getAudioNode()->isMusicMuted());
    // A fifth of a second after muting passes before silenceStart is marked, so the quiet span
    // starts after the mute has had time to act.
    runSeconds(0.2f);
    const std::size_t silenceStart = recorded().frames();

    press(pad::right);
    press(pad::validate);
    EXPECT_TRUE(options->getNodeHelp()->isVisible());
    runSeconds(kSceneChangeSeconds);
    EXPECT_TRUE(looksLike(golden("help")));
    press(pad::back);
    EXPECT_FALSE(options->getNodeHelp()->isVisible());

    press(pad::right);
    press(pad::validate);
    EXPECT_TRUE(options->getNodeConfirm()->isVisible());
    runSeconds(kSceneChangeSeconds);
    EXPECT_TRUE(looksLike(golden("reset")));
    // silenceEnd is marked before validating the reset, because the reset turns the music setting
    // back on, as checked below.
    press(pad::right);
    const std::size_t silenceEnd = recorded().frames();
    pressAndChange(pad::validate);
    ASSERT_NE(running<noxvale::NXStoryLayer>(), nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getScore(101), 0);
    EXPECT_TRUE(oruk::user::sharedUser().getSetting(NXOptionsNode::kMusicSetting));
    // One copy of the recording serves both spans.
    const soundkit_test::Recording heard = recorded();
    EXPECT_GT(heard.peak(0, musicEnd), kAudible) << "the home music played";
    EXPECT_LE(heard.peak(silenceStart, silenceEnd), kAudible) << "switched off: no music, no clicks";

    // Validate leaves the retold story for the welcome screen.
    pressAndChange(pad::validate);
    ASSERT_NE(running<NXWelcomeLayer>(), nullptr);
    press(pad::right);
    pressAndChange(pad::validate);
    settings = running<NXSettingsLayer>();
    ASSERT_NE(settings, nullptr);
    noxvale::NXAboutNode* about = settings->getNodeAbout();
    EXPECT_TRUE(looksLike(golden("about")));
    // Every link button on the about panel is touched once. openedAddresses must then hold exactly
    // one entry for each of the nine.
    for (gx::extension::GxControlButton* link :
         {about->getButtonAboutRate(), about->getButtonAppsOvelin(), about->getButtonAppsQT5(),
          about->getButtonAppsSarrowix(), about->getButtonAppsTembla(), about->getButtonAppsGlimvor(),
          about->getButtonFollowFacebook(), about->getButtonFollowTwitter(), about->getButtonFollowWeb()}) {
        touch(link);
    }
    EXPECT_EQ(openedAddresses.size(), 9u);
    // Two right presses move the focus to the button that opens the credits.
    press(pad::right);
    press(pad::right);
    press(pad::validate);
    EXPECT_TRUE(about->getNodeCredits()->isVisible());
    runSeconds(kSceneChangeSeconds);
    EXPECT_TRUE(looksLike(golden("about-credits")));
    press(pad::back);
    EXPECT_FALSE(about->getNodeCredits()->isVisible());
    EXPECT_TRUE(about->getNodeMain()->isVisible());
    pressAndChange(pad::back);
    EXPECT_NE(running<NXWelcomeLayer>(), nullptr);
}

// Each case's name comes from its input alone, so a case added with an input already used would
// repeat a name.
INSTANTIATE_TEST_SUITE_P(Roads, SettingsScreensRoadTest,
                         ::testing::Values(RoadCase{Input::pad, "en"}, RoadCase{Input::keys, "fr"}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.input == Input::pad ? "PadEnglish" : "KeysFrench");
                         });

}  // namespace
}  // namespace screens_test
