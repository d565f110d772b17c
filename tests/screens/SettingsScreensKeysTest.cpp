#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
#include "screens/NXAboutAddresses.h"
#include "screens/NXAboutNode.h"
#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXHelpNode.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXSettingsLayer.h"
#include "screens/NXStageNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/SettingsScreensFixture.h"

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using gx::extension::GxControlButton;
using noxvale::NXSettingsLayer;
using noxvale::NXStagesLayer;

// A player's pace: a press's click and action are through before the next key.
constexpr float kBetweenKeysSeconds = 0.1f;

const pad::button up = pad::up, down = pad::down, left = pad::left, right = pad::right;
const pad::button validate = pad::validate, back = pad::back, jump = pad::jump, restart = pad::restart;

// Stored progress a case starts from: nothing, two stages of world 1, world 1 done with only two
// badges (world 2 stays shut), or every stage with every badge.
enum class Progress { nothing, worldOneHalf, worldOneFewBadges, everything };

std::vector<StageProgress> progressOf(Progress progress) {
    std::vector<StageProgress> stages;
    switch (progress) {
        case Progress::nothing:
            break;
        case Progress::worldOneHalf:
            stages = {{101, 200, true, false, false}, {102, 150, false, false, false}};
            break;
        case Progress::worldOneFewBadges:
            stages = {{101, 300, true, false, false},
                      {102, 250, false, false, false},
                      {103, 220, false, false, true},
                      {104, 180, false, false, false}};
            break;
        case Progress::everything:
            for (int id : {101, 102, 103, 104, 201, 202, 203, 204, 301, 302, 303}) {
                stages.push_back({id, 400, true, true, true});
            }
            break;
    }
    return stages;
}

enum class StagesOutcome {
    // The page stays with the focus on tile `value` (1 to 4).
    focus,
    // The page of world `value`.
    page,
    welcome,
    final,
    // The loading screen of stage `value`.
    stage,
};

struct StagesKeyCase {
    const char* name;
    Progress progress;
    unsigned world;
    std::vector<pad::button> keys;
    StagesOutcome outcome;
    int value;
};

void PrintTo(const StagesKeyCase& example, std::ostream* out) {
    *out << example.name;
}

class StagesKeysTest : public SettingsScreensFixture, public ::testing::WithParamInterface<StagesKeyCase> {};

// Every key of the stages screen, alone or in a row: the focus over the open tiles, the pages
// turned from the edge tiles, a stage started, home.
TEST_P(StagesKeysTest, KeysMoveOverTheTilesOrLeadOn) {
    const StagesKeyCase& example = GetParam();
    launch();
    storeProgress(progressOf(example.progress));
    NXStagesLayer* stages = showStages(example.world);
    ASSERT_NE(stages, nullptr);
    for (pad::button key : example.keys) {
        press(key);
        runSeconds(kBetweenKeysSeconds);
    }
    runSeconds(kSceneChangeSeconds);

    switch (example.outcome) {
        case StagesOutcome::focus: {
            ASSERT_EQ(running<NXStagesLayer>(), stages) << "the page stays";
            noxvale::NXStageNode* const tiles[] = {stages->getNodeStage01(), stages->getNodeStage02(),
                                                   stages->getNodeStage03(), stages->getNodeStage04()};
            GxControlButton* expected = tiles[example.value - 1]->getButton();
            EXPECT_EQ(stages->getFocusButton(), expected);
            EXPECT_TRUE(expected->isHighlighted());
            break;
        }
        case StagesOutcome::page:
            ASSERT_NE(running<NXStagesLayer>(), nullptr);
            EXPECT_NE(running<NXStagesLayer>(), stages);
            EXPECT_EQ(oruk::user::sharedUser().getWorld(), example.value);
            break;
        case StagesOutcome::welcome:
            EXPECT_NE(running<noxvale::NXWelcomeLayer>(), nullptr);
            break;
        case StagesOutcome::final:
            EXPECT_NE(running<noxvale::NXFinalLayer>(), nullptr);
            break;
        case StagesOutcome::stage:
            EXPECT_NE(runningLoading(), nullptr);
            EXPECT_EQ(oruk::user::sharedUser().getStage(), example.value);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StagesKeysTest,
    ::testing::Values(
        // All open: right and left walk the four tiles; past the edges they turn the page.
        StagesKeyCase{"StartsOnTheFirstTile", Progress::everything, 1, {}, StagesOutcome::focus, 1},
        StagesKeyCase{"Right", Progress::everything, 1, {right}, StagesOutcome::focus, 2},
        StagesKeyCase{"RightThrice", Progress::everything, 1, {right, right, right}, StagesOutcome::focus, 4},
        StagesKeyCase{"RightLeft", Progress::everything, 1, {right, left}, StagesOutcome::focus, 1},
        StagesKeyCase{
            "RightPastTheLastTile", Progress::everything, 1, {right, right, right, right}, StagesOutcome::page, 2},
        StagesKeyCase{"LeftOnTheFirstWorld", Progress::everything, 1, {left}, StagesOutcome::focus, 1},
        StagesKeyCase{"LeftPastTheFirstTile", Progress::everything, 2, {left}, StagesOutcome::page, 1},
        StagesKeyCase{
            "RightOnTheLastWorldsPage", Progress::everything, 2, {right, right, right, right}, StagesOutcome::page, 3},
        StagesKeyCase{"OtherKeys", Progress::everything, 1, {up, down, jump, restart}, StagesOutcome::focus, 1},
        // Locked tiles stop the focus at the last open one; a shut next world keeps its page closed.
        StagesKeyCase{
            "StopsAtTheLastOpenTile", Progress::worldOneHalf, 1, {right, right, right, right}, StagesOutcome::focus, 3},
        StagesKeyCase{"NothingOpenButTheFirst", Progress::nothing, 1, {right, right}, StagesOutcome::focus, 1},
        StagesKeyCase{
            "NextWorldShut", Progress::worldOneFewBadges, 1, {right, right, right, right}, StagesOutcome::focus, 4},
        // A world of three stages is turned from its third tile: the last world's Next ends the game.
        StagesKeyCase{"StopsBeforeTheTileWithoutStage", Progress::everything, 3, {right, right}, StagesOutcome::focus, 3},
        StagesKeyCase{
            "RightPastTheLastStagesTile", Progress::everything, 3, {right, right, right}, StagesOutcome::final, 0},
        // Validate starts the focused stage; back goes home.
        StagesKeyCase{"Validate", Progress::everything, 1, {validate}, StagesOutcome::stage, 101},
        StagesKeyCase{"RightValidate", Progress::everything, 2, {right, validate}, StagesOutcome::stage, 202},
        StagesKeyCase{"Back", Progress::everything, 2, {back}, StagesOutcome::welcome, 0}),
    [](const ::testing::TestParamInfo<StagesKeyCase>& info) { return info.param.name; });

// Which part of the settings screen holds the keys after a case.
enum class Shown { options, help, question, about, credits };

enum class SettingsOutcome {
    // The screen stays; `shown` takes the keys with the focus on `focus`.
    focus,
    // The screen stays with the focus on `focus`, and the game's rating page was opened.
    ratePage,
    welcome,
    story,
};

struct SettingsKeyCase {
    const char* name;
    bool options;
    std::vector<pad::button> keys;
    SettingsOutcome outcome;
    Shown shown;
    const char* focus;
};

void PrintTo(const SettingsKeyCase& example, std::ostream* out) {
    *out << example.name;
}

class SettingsKeysTest : public SettingsScreensFixture, public ::testing::WithParamInterface<SettingsKeyCase> {
protected:
    noxvale::NXNodeBase* panelOf(NXSettingsLayer* settings, Shown shown) {
        noxvale::NXOptionsNode* options = settings->getNodeOptions();
        noxvale::NXAboutNode* about = settings->getNodeAbout();
        switch (shown) {
            case Shown::options:
                return options;
            case Shown::help:
                return options->getNodeHelp();
            case Shown::question:
                return options->getNodeConfirm();
            case Shown::about:
                return about;
            case Shown::credits:
                return about->getNodeCredits();
        }
        return nullptr;
    }

    GxControlButton* buttonNamed(NXSettingsLayer* settings, const std::string& name) {
        noxvale::NXOptionsNode* options = settings->getNodeOptions();
        noxvale::NXAboutNode* about = settings->getNodeAbout();
        return name == "Ok"            ? options->getButtonOptionsOk()
               : name == "Help"        ? options->getButtonOptionsHelp()
               : name == "Reset"       ? options->getButtonOptionsReset()
               : name == "HelpBack"    ? options->getNodeHelp()->getButtonBack()
               : name == "No"          ? options->getNodeConfirm()->getButtonNo()
               : name == "Yes"         ? options->getNodeConfirm()->getButtonYes()
               : name == "AboutOk"     ? about->getButtonAboutOk()
               : name == "Rate"        ? about->getButtonAboutRate()
               : name == "Credits"     ? about->getButtonAboutCredits()
               : name == "CreditsBack" ? about->getNodeCredits()->getButtonBack()
                                       : nullptr;
    }

    // Which panels show, each sub-panel with the content it covers hidden.
    static bool onlyShown(NXSettingsLayer* settings, Shown shown) {
        noxvale::NXOptionsNode* options = settings->getNodeOptions();
        noxvale::NXAboutNode* about = settings->getNodeAbout();
        const bool optionsMode = shown == Shown::options || shown == Shown::help || shown == Shown::question;
        return options->isVisible() == optionsMode && about->isVisible() == !optionsMode &&
               options->getNodeHelp()->isVisible() == (shown == Shown::help) &&
               options->getNodeConfirm()->isVisible() == (shown == Shown::question) &&
               (!optionsMode || options->getNodeMain()->isVisible() == (shown == Shown::options)) &&
               about->getNodeCredits()->isVisible() == (shown == Shown::credits) &&
               (optionsMode || about->getNodeMain()->isVisible() == (shown == Shown::about));
    }
};

// Every key of the settings screen, alone or in a row: the innermost visible panel takes it, up
// acting as left and down as right; back presses that panel's Back, No or Ok.
TEST_P(SettingsKeysTest, TheInnermostPanelTakesTheKeys) {
    const SettingsKeyCase& example = GetParam();
    launch();
    NXSettingsLayer* settings = showSettings(example.options);
    ASSERT_NE(settings, nullptr);
    for (pad::button key : example.keys) {
        press(key);
        runSeconds(kBetweenKeysSeconds);
    }
    runSeconds(kSceneChangeSeconds);

    switch (example.outcome) {
        case SettingsOutcome::focus:
        case SettingsOutcome::ratePage: {
            ASSERT_EQ(running<NXSettingsLayer>(), settings) << "the screen stays";
            EXPECT_TRUE(onlyShown(settings, example.shown));
            GxControlButton* expected = buttonNamed(settings, example.focus);
            ASSERT_NE(expected, nullptr) << example.focus;
            EXPECT_EQ(panelOf(settings, example.shown)->getFocusButton(), expected);
            EXPECT_TRUE(expected->isHighlighted());
            const std::vector<std::string> rate{noxvale::aboutAddress(noxvale::NXAboutLink::rate)};
            EXPECT_EQ(openedAddresses,
                      example.outcome == SettingsOutcome::ratePage ? rate : std::vector<std::string>{});
            break;
        }
        case SettingsOutcome::welcome:
            EXPECT_NE(running<noxvale::NXWelcomeLayer>(), nullptr);
            break;
        case SettingsOutcome::story:
            EXPECT_NE(running<noxvale::NXStoryLayer>(), nullptr);
            break;
    }
}

constexpr bool kOptions = true;
constexpr bool kAbout = false;

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKeysTest,
    ::testing::Values(
        // Options: Ok, Help, Reset and round; the switches are touch-only.
        SettingsKeyCase{"OptionsStartOnOk", kOptions, {}, SettingsOutcome::focus, Shown::options, "Ok"},
        SettingsKeyCase{"OptionsRight", kOptions, {right}, SettingsOutcome::focus, Shown::options, "Help"},
        SettingsKeyCase{"OptionsRightRight", kOptions, {right, right}, SettingsOutcome::focus, Shown::options, "Reset"},
        SettingsKeyCase{
            "OptionsRightThrice", kOptions, {right, right, right}, SettingsOutcome::focus, Shown::options, "Ok"},
        SettingsKeyCase{"OptionsLeft", kOptions, {left}, SettingsOutcome::focus, Shown::options, "Reset"},
        SettingsKeyCase{"OptionsLeftLeft", kOptions, {left, left}, SettingsOutcome::focus, Shown::options, "Help"},
        SettingsKeyCase{"OptionsDown", kOptions, {down}, SettingsOutcome::focus, Shown::options, "Help"},
        SettingsKeyCase{"OptionsUp", kOptions, {up}, SettingsOutcome::focus, Shown::options, "Reset"},
        SettingsKeyCase{"OptionsOtherKeys", kOptions, {jump, restart}, SettingsOutcome::focus, Shown::options, "Ok"},
        SettingsKeyCase{"OptionsValidate", kOptions, {validate}, SettingsOutcome::welcome, Shown::options, nullptr},
        SettingsKeyCase{"OptionsBack", kOptions, {right, back}, SettingsOutcome::welcome, Shown::options, nullptr},
        // The help panel: the focus stays on its Back; back and validate close it.
        SettingsKeyCase{"HelpOpens", kOptions, {right, validate}, SettingsOutcome::focus, Shown::help, "HelpBack"},
        SettingsKeyCase{"HelpDirections",
                        kOptions,
                        {right, validate, left, right, up, down},
                        SettingsOutcome::focus,
                        Shown::help,
                        "HelpBack"},
        SettingsKeyCase{"HelpBack", kOptions, {right, validate, back}, SettingsOutcome::focus, Shown::options, "Help"},
        SettingsKeyCase{
            "HelpValidate", kOptions, {right, validate, validate}, SettingsOutcome::focus, Shown::options, "Help"},
        // The reset question: No and Yes in turn; back and No close it, Yes resets and tells the story.
        SettingsKeyCase{"QuestionOpens", kOptions, {left, validate}, SettingsOutcome::focus, Shown::question, "No"},
        SettingsKeyCase{
            "QuestionRight", kOptions, {left, validate, right}, SettingsOutcome::focus, Shown::question, "Yes"},
        SettingsKeyCase{"QuestionUp", kOptions, {left, validate, up}, SettingsOutcome::focus, Shown::question, "Yes"},
        SettingsKeyCase{
            "QuestionBack", kOptions, {left, validate, back}, SettingsOutcome::focus, Shown::options, "Reset"},
        SettingsKeyCase{
            "QuestionNo", kOptions, {left, validate, validate}, SettingsOutcome::focus, Shown::options, "Reset"},
        SettingsKeyCase{"QuestionYes",
                        kOptions,
                        {left, validate, right, validate},
                        SettingsOutcome::story,
                        Shown::options,
                        nullptr},
        // About: Ok, Rate, Credits and round; the links are touch-only.
        SettingsKeyCase{"AboutStartsOnOk", kAbout, {}, SettingsOutcome::focus, Shown::about, "AboutOk"},
        SettingsKeyCase{"AboutRight", kAbout, {right}, SettingsOutcome::focus, Shown::about, "Rate"},
        SettingsKeyCase{"AboutRightRight", kAbout, {right, right}, SettingsOutcome::focus, Shown::about, "Credits"},
        SettingsKeyCase{
            "AboutRightThrice", kAbout, {right, right, right}, SettingsOutcome::focus, Shown::about, "AboutOk"},
        SettingsKeyCase{"AboutLeft", kAbout, {left}, SettingsOutcome::focus, Shown::about, "Credits"},
        SettingsKeyCase{"AboutDown", kAbout, {down}, SettingsOutcome::focus, Shown::about, "Rate"},
        SettingsKeyCase{"AboutUp", kAbout, {up}, SettingsOutcome::focus, Shown::about, "Credits"},
        SettingsKeyCase{"AboutOtherKeys", kAbout, {jump, restart}, SettingsOutcome::focus, Shown::about, "AboutOk"},
        SettingsKeyCase{"AboutRate", kAbout, {right, validate}, SettingsOutcome::ratePage, Shown::about, "Rate"},
        SettingsKeyCase{"AboutValidate", kAbout, {validate}, SettingsOutcome::welcome, Shown::about, nullptr},
        SettingsKeyCase{"AboutBack", kAbout, {right, back}, SettingsOutcome::welcome, Shown::about, nullptr},
        // The credits panel: the focus stays on its Back; back and validate close it.
        SettingsKeyCase{"CreditsOpen", kAbout, {left, validate}, SettingsOutcome::focus, Shown::credits, "CreditsBack"},
        SettingsKeyCase{"CreditsDirections",
                        kAbout,
                        {left, validate, left, right, up, down},
                        SettingsOutcome::focus,
                        Shown::credits,
                        "CreditsBack"},
        SettingsKeyCase{"CreditsBack", kAbout, {left, validate, back}, SettingsOutcome::focus, Shown::about, "Credits"},
        SettingsKeyCase{
            "CreditsValidate", kAbout, {left, validate, validate}, SettingsOutcome::focus, Shown::about, "Credits"}),
    [](const ::testing::TestParamInfo<SettingsKeyCase>& info) { return info.param.name; });

using SettingsFirstFrameTest = SettingsScreensFixture;

// The options panel hides one action step after the screen enters, when the panels' buttons are lit:
// a key in the about screen's very first frame is the about panel's all the same, and its focus shows.
TEST_F(SettingsFirstFrameTest, AKeyInTheAboutScreensFirstFrameMovesTheAboutFocus) {
    launch();
    runningScene()->runAction(noxvale::NXActions::createShowAboutSceneAction());
    constexpr int kSceneChangeFrameLimit = 60;
    for (int frame = 0; frame < kSceneChangeFrameLimit && running<NXSettingsLayer>() == nullptr; ++frame) {
        runFrames(1);
    }
    NXSettingsLayer* settings = running<NXSettingsLayer>();
    ASSERT_NE(settings, nullptr);
    press(right);
    runSeconds(kSceneChangeSeconds);
    noxvale::NXAboutNode* about = settings->getNodeAbout();
    noxvale::NXOptionsNode* options = settings->getNodeOptions();
    EXPECT_EQ(about->getFocusButton(), about->getButtonAboutRate());
    EXPECT_TRUE(about->getButtonAboutRate()->isHighlighted());
    EXPECT_FALSE(about->getButtonAboutOk()->isHighlighted()) << "the focus shows where it is";
    EXPECT_EQ(options->getFocusButton(), options->getButtonOptionsOk()) << "the hidden panel kept its focus";
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(looksLike(goldenName("about-rate", "en")));
}

}  // namespace
}  // namespace screens_test
