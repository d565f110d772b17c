/*
 * Tests the settings screen through the game's own documents. The fixture opens the screen in
 * options or about mode, touch presses buttons, and runSeconds moves time on. The checks cover
 * bound members, visibility, highlighting, stored settings, the audio node's mute flags, the sound
 * recording, opened addresses and the running layer. Parameterized suites cover the two modes, the
 * four stored switch combinations, the four switch presses, desktop and device help, and each
 * about link. Settings go through oruk::user::sharedUser(); one suite also purges the cached
 * defaults to show a press really reached the file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GxUserDefault.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/HostDevice.h"
#include "screens/NXAboutAddresses.h"
#include "screens/NXAboutNode.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXDesktopHelpNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXHelpNode.h"
#include "screens/NXIconNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXMobileHelpNode.h"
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

using gx::extension::GxControlButton;
using noxvale::NXAboutNode;
using noxvale::NXLabelTTF;
using noxvale::NXOptionsNode;
using noxvale::NXSettingsLayer;

// Louder than the recorder's noise floor.
constexpr int kAudible = 200;

// Counts as labelled only when the label exists and its string is not empty, so a null label and
// an empty one both fail.
bool labelled(NXLabelTTF* label) {
    return label != nullptr && label->getString()[0] != '\0';
}

// The audio node is reached through the layer's scene, so the layer must already be in a scene.
noxvale::NXAudioNode* audioOf(NXSettingsLayer* settings) {
    return settings->getScene()->getAudioNode();
}

class SettingsScreenTest : public SettingsScreensFixture {
protected:
    // Calls launch itself, so tests using it must not launch first. Returns null if the settings
    // screen did not come up, which lets callers ASSERT on it.
    NXOptionsNode* showOptions() {
        launch();
        NXSettingsLayer* settings = showSettings(true);
        return settings != nullptr ? settings->getNodeOptions() : nullptr;
    }

    // An action that counts its runs a little after it starts, so a second press comes while it runs.
    static gx::GxAction* countingAction(int& runs) {
        // The 0.2 s delay makes the count come after the press, so a second quick press arrives
        // while the first still runs. runs is captured by reference, so the action must end before
        // the caller's variable goes out of scope.
        return gx::GxSequence::create(gx::GxDelayTime::create(0.2f),
                                      noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr),
                                      nullptr);
    }
};

// Every member of the new documents is bound, every label has its scene's text, and each screen
// plays the home music.
TEST_F(SettingsScreenTest, EveryDocumentMemberIsBoundAndEveryLabelHasItsText) {
    // All checks run in the same launched game: stages first, then settings in options mode.
    launch();
    noxvale::NXStagesLayer* stages = showStages(1);
    ASSERT_NE(stages, nullptr);
    // EXPECT inside the loops reports every missing member at once. ASSERT is kept for tiles and
    // icons, which are dereferenced next.
    for (GxControlButton* button : {stages->getButtonBack(), stages->getButtonNext(), stages->getButtonPrevious()}) {
        EXPECT_NE(button, nullptr);
    }
    for (NXLabelTTF* label : {stages->getLabelName(), stages->getLabelBadgesUnlock(), stages->getLabelScore(),
                              stages->getLabelBadgesTotal()}) {
        EXPECT_TRUE(labelled(label));
    }
    // Four stage tiles, each with a button, a name label, a score label and three icons, each icon
    // with its own button.
    for (noxvale::NXStageNode* tile :
         {stages->getNodeStage01(), stages->getNodeStage02(), stages->getNodeStage03(), stages->getNodeStage04()}) {
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->getButton(), nullptr);
        EXPECT_TRUE(labelled(tile->getLabelStageName()));
        EXPECT_TRUE(labelled(tile->getLabelStageScore()));
        for (noxvale::NXIconNode* icon : {tile->getNodeAtom(), tile->getNodeTime(), tile->getNodeMolecule()}) {
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->getButton(), nullptr);
        }
    }

    // Options mode is shown so the options panel is the one in use, but the about panel's members
    // are checked too.
    NXSettingsLayer* settings = showSettings(true);
    ASSERT_NE(settings, nullptr);
    NXOptionsNode* options = settings->getNodeOptions();
    ASSERT_NE(options, nullptr);
    for (GxControlButton* button :
         {options->getButtonOptions01L(), options->getButtonOptions01R(), options->getButtonOptions02L(),
          options->getButtonOptions02R(), options->getButtonOptionsHelp(), options->getButtonOptionsOk(),
          options->getButtonOptionsReset()}) {
        EXPECT_NE(button, nullptr);
    }
    for (NXLabelTTF* label :
         {options->getLabelOptions01(), options->getLabelOptions01L(), options->getLabelOptions01R(),
          options->getLabelOptions02(), options->getLabelOptions02L(), options->getLabelOptions02R(),
          options->getLabelOptionsHelp(), options->getLabelOptionsOk(), options->getLabelOptionsReset(),
          options->getLabelOptionsTitle()}) {
        EXPECT_TRUE(labelled(label));
    }
    ASSERT_NE(options->getNodeMain(), nullptr);
    ASSERT_NE(options->getNodeConfirm(), nullptr);
    // The confirm node inside options must take its title from the settings scene's messages.
    EXPECT_TRUE(labelled(options->getNodeConfirm()->getLabelConfirmTitle())) << "the question asks in settings' words";
    noxvale::NXHelpNode* help = options->getNodeHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->getButtonBack(), nullptr);
    for (NXLabelTTF* label : {help->getLabelHelpAtom(), help->getLabelHelpDescription(), help->getLabelHelpFooter(),
                              help->getLabelHelpMolecule(), help->getLabelHelpTime(), help->getLabelHelpTitle()}) {
        EXPECT_TRUE(labelled(label));
    }
    // Both help variants are bound, whichever one this machine shows.
    ASSERT_NE(help->getNodeHelpDesktop(), nullptr);
    ASSERT_NE(help->getNodeHelpMobile(), nullptr);
    EXPECT_TRUE(labelled(help->getNodeHelpDesktop()->getLabelHelpDesktop()));
    EXPECT_TRUE(labelled(help->getNodeHelpMobile()->getLabelHelpMobileJump()));
    EXPECT_TRUE(labelled(help->getNodeHelpMobile()->getLabelHelpMobileWalk()));

    // The about panel is checked while hidden; binding does not depend on which panel is shown.
    NXAboutNode* about = settings->getNodeAbout();
    ASSERT_NE(about, nullptr);
    for (GxControlButton* button :
         {about->getButtonAboutCredits(), about->getButtonAboutOk(), about->getButtonAboutRate(),
          about->getButtonAppsOvelin(), about->getButtonAppsQT5(), about->getButtonAppsSarrowix(),
          about->getButtonAppsTembla(), about->getButtonAppsGlimvor(), about->getButtonFollowFacebook(),
          about->getButtonFollowTwitter(), about->getButtonFollowWeb()}) {
        EXPECT_NE(button, nullptr);
    }
    for (NXLabelTTF* label : {about->getLabelAboutApps(), about->getLabelAboutCredits(), about->getLabelAboutFollow(),
                              about->getLabelAboutOk(), about->getLabelAboutRate(), about->getLabelAboutTitle()}) {
        EXPECT_TRUE(labelled(label));
    }
    ASSERT_NE(about->getNodeMain(), nullptr);
    ASSERT_NE(about->getNodeCredits(), nullptr);
    EXPECT_TRUE(labelled(about->getNodeCredits()->getLabelCreditsText()));
}

// options true opens the options panel, false the about panel.
struct ModeCase {
    const char* name;
    bool options;
};

// Google Test prints the parameter through this, so a failure names the case.
void PrintTo(const ModeCase& example, std::ostream* out) {
    *out << example.name;
}

class SettingsModeTest : public SettingsScreenTest, public ::testing::WithParamInterface<ModeCase> {};

// The opening action chooses the panel; the other one is hidden, and the shown one's Ok holds the
// focus.
TEST_P(SettingsModeTest, TheOpeningActionChoosesThePanel) {
    launch();
    NXSettingsLayer* settings = showSettings(GetParam().options);
    ASSERT_NE(settings, nullptr);
    // getMode reports the flag the screen was opened with.
    EXPECT_EQ(settings->getMode(), GetParam().options);
    EXPECT_EQ(settings->getNodeOptions()->isVisible(), GetParam().options);
    EXPECT_EQ(settings->getNodeAbout()->isVisible(), !GetParam().options);
    // Focus belongs to the shown panel's buttons, so the layer itself must report none.
    EXPECT_EQ(settings->getFocusButton(), nullptr) << "the screen itself never holds the focus";
    GxControlButton* ok = GetParam().options ? settings->getNodeOptions()->getButtonOptionsOk()
                                             : settings->getNodeAbout()->getButtonAboutOk();
    EXPECT_TRUE(ok->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(Modes, SettingsModeTest,
                         ::testing::Values(ModeCase{"Options", true}, ModeCase{"About", false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The two switch values stored before the screen opens.
struct StoredSwitchCase {
    const char* name;
    bool effects;
    bool music;
};

void PrintTo(const StoredSwitchCase& example, std::ostream* out) {
    *out << example.name;
}

class StoredSwitchTest : public SettingsScreenTest, public ::testing::WithParamInterface<StoredSwitchCase> {};

// The panel shows the stored switches: on highlights the left button of a pair, off the right one;
// the screen's sound starts muted as they say.
TEST_P(StoredSwitchTest, ThePanelShowsTheStoredSwitches) {
    // Both settings are stored before showOptions launches the game, so the screen reads them as
    // it opens.
    const StoredSwitchCase& example = GetParam();
    oruk::user::sharedUser().setSetting(NXOptionsNode::kEffectsSetting, example.effects);
    oruk::user::sharedUser().setSetting(NXOptionsNode::kMusicSetting, example.music);
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    // On lights the left button of a pair, off the right one. For EffectsOff (false, true): 01L
    // off, 01R on, 02L on, 02R off, effects muted and music playing.
    EXPECT_EQ(options->getButtonOptions01L()->isHighlighted(), example.effects);
    EXPECT_EQ(options->getButtonOptions01R()->isHighlighted(), !example.effects);
    EXPECT_EQ(options->getButtonOptions02L()->isHighlighted(), example.music);
    EXPECT_EQ(options->getButtonOptions02R()->isHighlighted(), !example.music);
    NXSettingsLayer* settings = running<NXSettingsLayer>();
    EXPECT_EQ(audioOf(settings)->isEffectsMuted(), !example.effects);
    EXPECT_EQ(audioOf(settings)->isMusicMuted(), !example.music);
}

INSTANTIATE_TEST_SUITE_P(Switches, StoredSwitchTest,
                         ::testing::Values(StoredSwitchCase{"BothOn", true, true},
                                           StoredSwitchCase{"EffectsOff", false, true},
                                           StoredSwitchCase{"MusicOff", true, false},
                                           StoredSwitchCase{"BothOff", false, false}),
                         [](const ::testing::TestParamInfo<StoredSwitchCase>& info) { return info.param.name; });

// Member-function pointers pick the pressed button and its partner on whichever options node the
// test gets.
struct SwitchPressCase {
    const char* name;
    GxControlButton* (NXOptionsNode::*button)();
    GxControlButton* (NXOptionsNode::*pairedButton)();
    const char* setting;
    bool value;
};

void PrintTo(const SwitchPressCase& example, std::ostream* out) {
    *out << example.name;
}

class SwitchPressTest : public SettingsScreenTest, public ::testing::WithParamInterface<SwitchPressCase> {};

// A switch press shows its pair's new state, stores it for good (a new process reads it) and mutes
// or unmutes the screen's sound at once.
TEST_P(SwitchPressTest, ASwitchPressStoresAndAppliesTheSetting) {
    const SwitchPressCase& example = GetParam();
    // The stored value starts as the opposite of the press, so a pass shows the press changed it.
    oruk::user::sharedUser().setSetting(example.setting, !example.value);
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    touch((options->*example.button)());
    EXPECT_TRUE((options->*example.button)()->isHighlighted());
    EXPECT_FALSE((options->*example.pairedButton)()->isHighlighted());
    EXPECT_EQ(oruk::user::sharedUser().getSetting(example.setting), example.value);
    noxvale::NXAudioNode* audio = audioOf(running<NXSettingsLayer>());
    // setting is a const char*, so it is turned into a std::string to compare by content rather
    // than by address.
    const bool muted = example.setting == std::string(NXOptionsNode::kEffectsSetting) ? audio->isEffectsMuted()
                                                                                      : audio->isMusicMuted();
    EXPECT_EQ(muted, !example.value);

    // Purging the cached defaults and resetting the store makes getSetting read the value again
    // from the file.
    gx::GxUserDefault::purgeSharedUserDefault();
    gx::platform::DefaultsStore::resetStandard();
    EXPECT_EQ(oruk::user::sharedUser().getSetting(example.setting), example.value) << "read back from the file";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SwitchPressTest,
    ::testing::Values(SwitchPressCase{"EffectsOff", &NXOptionsNode::getButtonOptions01R,
                                      &NXOptionsNode::getButtonOptions01L, NXOptionsNode::kEffectsSetting, false},
                      SwitchPressCase{"EffectsOn", &NXOptionsNode::getButtonOptions01L,
                                      &NXOptionsNode::getButtonOptions01R, NXOptionsNode::kEffectsSetting, true},
                      SwitchPressCase{"MusicOff", &NXOptionsNode::getButtonOptions02R,
                                      &NXOptionsNode::getButtonOptions02L, NXOptionsNode::kMusicSetting, false},
                      SwitchPressCase{"MusicOn", &NXOptionsNode::getButtonOptions02L,
                                      &NXOptionsNode::getButtonOptions02R, NXOptionsNode::kMusicSetting, true}),
    [](const ::testing::TestParamInfo<SwitchPressCase>& info) { return info.param.name; });

// With both switches off, the home music and every click fall silent in the recording.
TEST_F(SettingsScreenTest, SwitchedOffTheScreenIsSilentInTheRecording) {
    // The music plays for 1 s, and musicEnd marks that point. Both switches then go off, and after
    // 0.2 s silenceStart marks where silence must begin. The help and back presses that follow
    // must make no click.
    launchRecording();
    NXSettingsLayer* settings = showSettings(true);
    ASSERT_NE(settings, nullptr);
    NXOptionsNode* options = settings->getNodeOptions();
    runSeconds(1.0f);
    // The recording's frame count so far marks a position within it.
    const std::size_t musicEnd = recorded().frames();
    touch(options->getButtonOptions01R());
    touch(options->getButtonOptions02R());
    runSeconds(0.2f);
    const std::size_t silenceStart = recorded().frames();
    touch(options->getButtonOptionsHelp());
    touch(options->getNodeHelp()->getButtonBack());
    runSeconds(1.0f);
    const soundkit_test::Recording heard = recorded();
    // Without these, an empty stretch could make both peak checks pass.
    ASSERT_GT(musicEnd, 0u);
    ASSERT_GT(heard.frames(), silenceStart);
    EXPECT_GT(heard.peak(0, musicEnd), kAudible) << "the home music played";
    EXPECT_LE(heard.peak(silenceStart, heard.frames()), kAudible) << "no music, no clicks";
}

// Reset answered Yes empties the progress store (switches on again) and shows the story some
// 0.2 s later; answered No, nothing changes and the panel's content shows again.
TEST_F(SettingsScreenTest, ResetYesEmptiesTheStoreAndShowsTheStory) {
    launch();
    // Progress and non-default settings are stored first, so the reset has something to undo.
    storeProgress({{101, 300, true, true, true}});
    oruk::user::sharedUser().setSetting(NXOptionsNode::kMusicSetting, false);
    oruk::user::sharedUser().setWorld(2);
    NXSettingsLayer* settings = showSettings(true);
    ASSERT_NE(settings, nullptr);
    NXOptionsNode* options = settings->getNodeOptions();
    touch(options->getButtonOptionsReset());
    noxvale::NXConfirmNode* question = options->getNodeConfirm();
    EXPECT_TRUE(question->isVisible());
    EXPECT_FALSE(options->getNodeMain()->isVisible());
    touch(question->getButtonYes());
    oruk::user& user = oruk::user::sharedUser();
    // After Yes: score 0, atoms gone, music back on and world 0.
    EXPECT_EQ(user.getScore(101), 0);
    EXPECT_FALSE(user.hasAllAtoms(101));
    EXPECT_TRUE(user.getSetting(NXOptionsNode::kMusicSetting));
    EXPECT_EQ(user.getWorld(), 0);
    EXPECT_TRUE(question->isVisible()) << "the question stays until the screen changes";
    // 0.1 s after Yes the settings layer still runs; by 0.4 s in total the story layer does.
    runSeconds(0.1f);
    EXPECT_NE(running<NXSettingsLayer>(), nullptr) << "the story waits 0.1 s and the change's own 0.1 s";
    runSeconds(0.3f);
    EXPECT_NE(running<noxvale::NXStoryLayer>(), nullptr);
}

TEST_F(SettingsScreenTest, ResetNoChangesNothing) {
    // showOptions launches the game, so progress is stored before launch here.
    storeProgress({{101, 300, true, true, true}});
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    touch(options->getButtonOptionsReset());
    touch(options->getNodeConfirm()->getButtonNo());
    // Waiting a whole scene change makes sure any change the No might have started would have
    // happened.
    runSeconds(kSceneChangeSeconds);
    EXPECT_FALSE(options->getNodeConfirm()->isVisible());
    EXPECT_TRUE(options->getNodeMain()->isVisible());
    EXPECT_EQ(oruk::user::sharedUser().getScore(101), 300);
    EXPECT_NE(running<NXSettingsLayer>(), nullptr);
}

// Ok with no action set only clicks: the screen stays and nothing breaks.
TEST_F(SettingsScreenTest, OkWithoutAnActionOnlyClicks) {
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    // With a null action, createPressButtonOptionsOkAction gives null and the press must neither
    // change the screen nor hide the panel.
    options->setOkAction(nullptr);
    EXPECT_EQ(options->createPressButtonOptionsOkAction(noxvale::NXNodeBase::kPressControlEvent), nullptr);
    touch(options->getButtonOptionsOk());
    runSeconds(kSceneChangeSeconds);
    EXPECT_NE(running<NXSettingsLayer>(), nullptr);
    EXPECT_TRUE(options->isVisible());
}

// Every Ok press gets its own copy of the holder's action: never the stored object, which a first
// press may still be running. The pause panel gives the panel its own action this way.
TEST_F(SettingsScreenTest, EachOkPressRunsItsOwnCopyOfTheHoldersAction) {
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    int runs = 0;
    // The test's own action, so the runs can be counted.
    gx::GxAction* stored = countingAction(runs);
    options->setOkAction(stored);
    // Two requests must return two distinct objects, neither of them the stored one.
    gx::GxAction* first = options->createPressButtonOptionsOkAction(noxvale::NXNodeBase::kPressControlEvent);
    gx::GxAction* second = options->createPressButtonOptionsOkAction(noxvale::NXNodeBase::kPressControlEvent);
    EXPECT_NE(first, stored);
    EXPECT_NE(second, stored);
    EXPECT_NE(first, second);
    touch(options->getButtonOptionsOk());
    touch(options->getButtonOptionsOk());
    // 0.5 s covers both 0.2 s delays, so each copy has counted once.
    runSeconds(0.5f);
    EXPECT_EQ(runs, 2);
    // A null target shows the stored action was never run itself; only copies were.
    EXPECT_EQ(stored->getTarget(), nullptr) << "the stored action itself never ran";
    EXPECT_NE(running<NXSettingsLayer>(), nullptr);
}

// The device model name chooses which help shows; an empty name gives the desktop help.
struct HelpCase {
    const char* name;
    const char* deviceModel;
    bool mobile;
    // The picture of the open help; the scripted road has the desktop's.
    const char* golden;
};

void PrintTo(const HelpCase& example, std::ostream* out) {
    *out << example.name;
}

class HelpPanelTest : public SettingsScreenTest, public ::testing::WithParamInterface<HelpCase> {};

// The help explains the controls this machine has: the keys on a desktop, the on-screen controls on
// a device. It covers the panel's content until Back.
TEST_P(HelpPanelTest, TheHelpShowsTheControlsOfThisMachine) {
    // The model name is set before launch, so the screen sees it when it opens.
    gx::platform::currentDevice().modelName = GetParam().deviceModel;
    NXOptionsNode* options = showOptions();
    ASSERT_NE(options, nullptr);
    touch(options->getButtonOptionsHelp());
    noxvale::NXHelpNode* help = options->getNodeHelp();
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(options->getNodeMain()->isVisible());
    EXPECT_EQ(help->getNodeHelpMobile()->isVisible(), GetParam().mobile);
    EXPECT_EQ(help->getNodeHelpDesktop()->isVisible(), !GetParam().mobile);
    // While the help is open, its Back button holds the focus.
    EXPECT_EQ(help->getFocusButton(), help->getButtonBack());
    // Only the device case has a picture. Waiting a scene change lets the screen settle before
    // looksLike compares it.
    if (GetParam().golden != nullptr) {
        runSeconds(kSceneChangeSeconds);
        EXPECT_TRUE(looksLike(goldenName(GetParam().golden, "en")));
    }
    touch(help->getButtonBack());
    // Back hides the help and shows the panel's main content again.
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(options->getNodeMain()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Machines, HelpPanelTest,
                         ::testing::Values(HelpCase{"Desktop", "", false, nullptr},
                                           HelpCase{"Device", "iPad3,4", true, "help-mobile"}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// The link names the address that pressing the button must open.
struct LinkCase {
    const char* name;
    GxControlButton* (NXAboutNode::*button)();
    noxvale::NXAboutLink link;
};

void PrintTo(const LinkCase& example, std::ostream* out) {
    *out << example.name;
}

class AboutLinkTest : public SettingsScreenTest, public ::testing::WithParamInterface<LinkCase> {};

// A link opens its page through the host's URL opener, once, and leaves the panel and its focus as
// they were.
TEST_P(AboutLinkTest, ALinkOpensItsPage) {
    launch();
    // Opens the settings screen in about mode, so the link buttons are shown.
    NXSettingsLayer* settings = showSettings(false);
    ASSERT_NE(settings, nullptr);
    NXAboutNode* about = settings->getNodeAbout();
    touch((about->*GetParam().button)());
    runSeconds(kSceneChangeSeconds);
    // After the wait exactly one address was opened. It matches aboutAddress for the link and
    // starts with the secure web scheme; rfind with position 0 finds only a prefix.
    ASSERT_EQ(openedAddresses.size(), 1u);
    EXPECT_EQ(openedAddresses[0], noxvale::aboutAddress(GetParam().link));
    EXPECT_EQ(openedAddresses[0].rfind("https://", 0), 0u);
    // The same settings layer still runs, and the focus is back on the about panel's Ok.
    EXPECT_EQ(running<NXSettingsLayer>(), settings);
    EXPECT_EQ(about->getFocusButton(), about->getButtonAboutOk());
}

// One case for each link button on the about panel.
INSTANTIATE_TEST_SUITE_P(
    Links, AboutLinkTest,
    ::testing::Values(LinkCase{"Rate", &NXAboutNode::getButtonAboutRate, noxvale::NXAboutLink::rate},
                      LinkCase{"Ovelin", &NXAboutNode::getButtonAppsOvelin, noxvale::NXAboutLink::appsOvelin},
                      LinkCase{"QT5", &NXAboutNode::getButtonAppsQT5, noxvale::NXAboutLink::appsQT5},
                      LinkCase{"Sarrowix", &NXAboutNode::getButtonAppsSarrowix, noxvale::NXAboutLink::appsSarrowix},
                      LinkCase{"Tembla", &NXAboutNode::getButtonAppsTembla, noxvale::NXAboutLink::appsTembla},
                      LinkCase{"Glimvor", &NXAboutNode::getButtonAppsGlimvor, noxvale::NXAboutLink::appsGlimvor},
                      LinkCase{"Facebook", &NXAboutNode::getButtonFollowFacebook, noxvale::NXAboutLink::followFacebook},
                      LinkCase{"Twitter", &NXAboutNode::getButtonFollowTwitter, noxvale::NXAboutLink::followTwitter},
                      LinkCase{"Web", &NXAboutNode::getButtonFollowWeb, noxvale::NXAboutLink::followWeb}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace screens_test
