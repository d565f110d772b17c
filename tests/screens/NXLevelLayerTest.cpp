/*
 * Drives the level screen through its fixture: each test enters the first stage from the welcome
 * screen, then sets fields of the shared play context or the progress store, posts character or
 * controller notifications, touches buttons or presses pad keys, advances frames or seconds, and
 * reads back labels, panel visibility, focus, stored results and audio instances. Many steps set
 * the clock, the collected names or the checkpoint directly and then let a frame run so the layer
 * redraws from them. Two parameterized suites cover the time counter's rounding and every pad
 * button against every panel that can be in charge. The keys fixture opens a panel with the same
 * touches a player would make and names the panel and focused button for comparison.
 */
#include "screens/NXLevelLayer.h"

#include "engine/core/GxBool.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/CharacterNotifications.h"
#include "game/ControllerNotification.h"
#include "game/NXAudioEventDescription.h"
#include "game/NXAudioNode.h"
#include "game/NXLeveleditorNode.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXControllerNode.h"
#include "screens/NXFinishNode.h"
#include "screens/NXHelpNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXPauseNode.h"
#include "screens/NXScene.h"
#include "screens/NXStageNode.h"
#include "screens/NXStagesLayer.h"
#include "soundkit/EventDescription.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using gx::extension::GxControlButton;
using noxvale::NXLevelLayer;

constexpr int kFirstStage = 101;

// The application's shared context, which the level reads each frame; tests write its clock,
// running flags and collected names directly.
oruk::context& playContext() {
    return *oruk::application::sharedContext();
}

// A null button fails the test, but the fatal assertion only returns from this helper; the caller
// goes on, so callers check what they need before relying on the touch.
void touch(GxControlButton* button) {
    ASSERT_NE(button, nullptr);
    // Sends the press event the screens listen to, the same event a real touch ends in, so the
    // layer's own press handling runs.
    button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
}

class NXLevelLayerTest : public LevelScreenFixture {
protected:
    // Uses EXPECT rather than ASSERT because it returns a value; each caller asserts the pointer
    // again before using it.
    NXLevelLayer* enterFirstStage() {
        launchOnWelcome();
        NXLevelLayer* level = enterStage(kFirstStage);
        EXPECT_NE(level, nullptr);
        return level;
    }

    // A missing label compares as "(none)" so a failed expectation prints a readable value instead
    // of dereferencing null.
    std::string text(noxvale::NXLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }
    // The stage's own: its atoms and its time limit.
    static unsigned stageAtoms() { return playContext().atomTotal; }
    // Builds a counter text the way the atom counter is expected to show it: counted(3, 20) gives
    // "3/20".
    static std::string counted(unsigned part, unsigned whole) { return std::to_string(part) + "/" + std::to_string(whole); }
    // Signs the margin and drops the minus from the number itself: 10 gives "+10 s", 0 gives "+0
    // s", -3600 gives "-3600 s".
    static std::string secondsLeft(long margin) {
        return (margin < 0 ? "-" : "+") + std::to_string(margin < 0 ? -margin : margin) + " s";
    }

    // Counts the live instances of an audio event through its description's handle; a win test
    // uses it to see the victory music started exactly once.
    int instances(const std::string& path) {
        int count = 0;
        application->eventDescription(path)->getHandle()->getInstanceCount(&count);
        return count;
    }
};

// A fresh stage runs with the clock stopped, the pause button focused, and the counters showing
// nothing collected against the stage's totals.
TEST_F(NXLevelLayerTest, EntersPlayingWithTheClockStoppedAndTheCountersDrawn) {
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->getNodeLeveleditor(), nullptr);
    ASSERT_NE(level->getNodeLeveleditor()->getHero(), nullptr);
    EXPECT_TRUE(playContext().levelRunning);
    EXPECT_FALSE(playContext().clockRunning) << "the clock waits for the first checkpoint";
    EXPECT_FALSE(level->getButtonDebug()->isVisible());
    EXPECT_FALSE(level->getNodePause()->isVisible());
    EXPECT_TRUE(level->getNodeController()->isVisible());
    EXPECT_EQ(level->getWorld(), 1);
    EXPECT_EQ(level->getStage(), kFirstStage);
    // The atom total and the counters are read only after one frame has run, so the level has
    // filled them in.
    runFrames(1);
    ASSERT_GT(stageAtoms(), 0u);
    ASSERT_GT(level->getTimeLimit(), 0);
    EXPECT_EQ(text(level->getLabelLevelAtom()), counted(0, stageAtoms()));
    EXPECT_EQ(text(level->getLabelLevelTime()), secondsLeft(level->getTimeLimit()));
    EXPECT_EQ(text(level->getLabelLevelMolecule()), "0/1");
    EXPECT_EQ(level->getFocusButton(), level->getButtonPause());
    // The fade from black is over after a second.
    EXPECT_GT(level->getNodeTransition()->getOpacity(), 0);
    runSeconds(1.2f);
    EXPECT_EQ(level->getNodeTransition()->getOpacity(), 0);
    EXPECT_FALSE(level->getNodeTransition()->isVisible()) << "a clear layer is not drawn";
}

// One clock case: the test's name, how far the elapsed time is set from the limit, and the whole
// seconds the counter should show.
struct ClockCase {
    const char* name;
    // Seconds played, from the stage's time limit.
    float fromLimit;
    // Expected seconds left; negative when late, shown with a minus by secondsLeft.
    long margin;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const ClockCase& example, std::ostream* out) { *out << example.name; }

class NXLevelLayerClockTest : public NXLevelLayerTest, public ::testing::WithParamInterface<ClockCase> {};

// The time counter shows the whole seconds left of the stage's limit, or late past it.
TEST_P(NXLevelLayerClockTest, TheTimeCounterShowsTheWholeSecondsLeft) {
    // For each case the cases expect the remaining time rounded up: 9.5 s left shows "+10 s", 0.1
    // s left shows "+1 s", exactly on the limit "+0 s", 3600.5 s late "-3600 s".
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    const int limit = level->getTimeLimit();
    // The elapsed time is set straight on the context; one frame then lets the layer redraw the
    // time counter from it.
    playContext().elapsed = static_cast<float>(limit) + GetParam().fromLimit;
    runFrames(1);
    EXPECT_EQ(text(level->getLabelLevelTime()), secondsLeft(GetParam().margin));
}

// Each instance is named after its case, so failures read as
// StageLimit/NXLevelLayerClockTest.TheTimeCounterShowsTheWholeSecondsLeft/ASecondLate and the
// like.
INSTANTIATE_TEST_SUITE_P(StageLimit, NXLevelLayerClockTest,
                         ::testing::Values(ClockCase{"TenSecondsLeft", -9.5f, 10},
                                           ClockCase{"ASecondLeft", -0.1f, 1},
                                           ClockCase{"OnTheLimit", 0.0f, 0},
                                           ClockCase{"ASecondLate", 1.0f, -1},
                                           ClockCase{"AnHourLate", 3600.5f, -3600}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// An atom redraws the counters in the frame it is collected, whole seconds unchanged or not; the
// molecule likewise.
TEST_F(NXLevelLayerTest, ItemsRedrawTheCountersAtOnce) {
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    // Calls the layer's handler directly with three atoms of the stage's total; a single frame
    // must already show "3/total", without waiting for the whole seconds to change.
    level->onAtomsChanged(3, stageAtoms());
    runFrames(1);
    EXPECT_EQ(text(level->getLabelLevelAtom()), counted(3, stageAtoms()));
    level->onMoleculeCollected();
    runFrames(1);
    EXPECT_EQ(text(level->getLabelLevelMolecule()), "1/1");
}

// Texts of the scenes file that do not take the counters' values show as they stand; none is used
// to read values that were never passed.
TEST_F(NXLevelLayerTest, CounterTextsThatDoNotFitTheirValuesShowAsTheyStand) {
    // Each text has conversions the counters' values cannot fill: "%s" would read strings from
    // numbers, "%n" would write, and three "%d" ask one value more than given; all three must show
    // verbatim after two frames.
    editLevelTexts({{"labelLevelAtom", "%s of %s"}, {"labelLevelTime", "%n%u"}, {"labelLevelMolecule", "%d/%d/%d"}});
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    level->onAtomsChanged(3, stageAtoms());
    runFrames(2);
    EXPECT_EQ(text(level->getLabelLevelAtom()), "%s of %s");
    EXPECT_EQ(text(level->getLabelLevelTime()), "%n%u");
    EXPECT_EQ(text(level->getLabelLevelMolecule()), "%d/%d/%d");
}

// The pause button stops the level and its clock at once; after the click the panel shows with the
// effects muted, and Resume gives everything back.
TEST_F(NXLevelLayerTest, PauseStopsTheLevelAndResumeRestartsIt) {
    // The flags are checked right after the touch, before any frame, because the pause must stop
    // play at once; the panel and muting only need to show after three frames.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    noxvale::NXAudioNode* audio = level->getScene()->getAudioNode();
    touch(level->getButtonPause());
    EXPECT_FALSE(playContext().levelRunning);
    EXPECT_FALSE(playContext().clockRunning);
    runFrames(3);
    EXPECT_TRUE(level->getNodePause()->isVisible());
    EXPECT_FALSE(level->getNodeController()->isVisible());
    EXPECT_FALSE(level->getNodeInformations()->isVisible());
    EXPECT_TRUE(audio->isEffectsMuted());
    // The pause panel holds an action for Resume; the resume touch below depends on it being
    // there.
    ASSERT_NE(level->getNodePause()->getResumeAction(), nullptr);

    touch(level->getNodePause()->getButtonResume());
    runFrames(3);
    EXPECT_FALSE(level->getNodePause()->isVisible());
    EXPECT_TRUE(level->getNodeController()->isVisible());
    EXPECT_TRUE(level->getNodeInformations()->isVisible());
    EXPECT_FALSE(audio->isEffectsMuted());
    EXPECT_TRUE(playContext().levelRunning);
    EXPECT_TRUE(playContext().clockRunning);
}

// With the effects switched off, resuming keeps them silent.
TEST_F(NXLevelLayerTest, ResumeKeepsTheEffectsAsTheUserSetThem) {
    // The effects setting is switched off after entering, then back pauses and back again resumes;
    // the audio node must stay muted because the user's setting wins over the resume.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    oruk::user::sharedUser().setSetting("effects", false);
    press(pad::back);
    runFrames(2);
    press(pad::back);
    runFrames(2);
    EXPECT_FALSE(level->getNodePause()->isVisible());
    EXPECT_TRUE(level->getScene()->getAudioNode()->isEffectsMuted());
}

// The back key (Escape, or a controller's) reaches the pad once however many layers the screen holds:
// once to pause, once to resume.
TEST_F(NXLevelLayerTest, TheBackKeyReachesThePadOnce) {
    // One frame first so the level is fully in place before the recorder starts listening.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    runFrames(1);
    PadRecorder recorder;
    press(pad::back, Input::keys);
    runFrames(2);
    EXPECT_TRUE(level->getNodePause()->isVisible());
    press(pad::back, Input::keys);
    runFrames(2);
    EXPECT_FALSE(level->getNodePause()->isVisible());
    // Two keyboard presses must yield exactly two back entries in the recorder, one per press,
    // whatever number of layers could have forwarded it.
    const std::vector<std::pair<unsigned, bool>> backs{{pad::back, true}, {pad::back, true}};
    EXPECT_EQ(recorder.heard, backs);
}

// A controller hides the pad; resuming asks it back, which it refuses while the controller stays.
TEST_F(NXLevelLayerTest, AGameControllerHidesTheOnScreenPad) {
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    // Posting the notification hides the on-screen pad immediately, with no frame run in between.
    oruk::postControllerNotification(true);
    EXPECT_FALSE(level->getNodeController()->isVisible());
    press(pad::back);
    runFrames(2);
    press(pad::back);
    runFrames(2);
    EXPECT_FALSE(level->getNodePause()->isVisible());
    EXPECT_FALSE(level->getNodeController()->isVisible());
    oruk::postControllerNotification(false);
    EXPECT_TRUE(level->getNodeController()->isVisible());
}

// A death fades out and builds the stage again from the saved checkpoint, keeping the clock and
// what was collected.
TEST_F(NXLevelLayerTest, ADeathRebuildsTheStageKeepingTheClockAndTheAtoms) {
    // A death with a saved checkpoint must rebuild the stage while keeping twelve collected atoms
    // and 17.5 s on the clock.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    oruk::context& play = playContext();
    // The collected atoms are kept as names in the context; the rebuilt layer counts twelve from
    // these names while atomCount restarts at zero.
    for (int atom = 1; atom <= 12; ++atom) {
        play.atomNames.push_back("atom" + std::to_string(atom));
    }
    play.elapsed = 17.5f;
    oruk::user::sharedUser().setCheckpoint(kFirstStage, 1);
    // Play is stopped here so that levelRunning being true at the end shows the rebuild started it
    // again.
    play.levelRunning = false;
    oruk::postCharacterDieNotification();
    // One frame is enough for the fade to begin; the transition node shows before the stage is
    // rebuilt.
    runFrames(1);
    EXPECT_TRUE(level->getNodeTransition()->isVisible());
    NXLevelLayer* rebuilt = runUntilLevelAfterLoading(120);
    ASSERT_NE(rebuilt, nullptr);
    runFrames(1);
    EXPECT_EQ(rebuilt->getAtoms(), 12u);
    EXPECT_EQ(text(rebuilt->getLabelLevelAtom()), counted(12, stageAtoms()));
    EXPECT_EQ(play.atomCount, 0u) << "the new build counts afresh";
    EXPECT_EQ(play.elapsed, 17.5f);
    // 17.5 s played leaves limit - 17.5 s, which the counter rounds up to limit - 17 whole
    // seconds.
    EXPECT_EQ(text(rebuilt->getLabelLevelTime()), secondsLeft(rebuilt->getTimeLimit() - 17));
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(kFirstStage), 1);
    EXPECT_TRUE(play.levelRunning);
}

// The stage on screen plays on until its scene goes: what it counts, collects or saves in the frames
// after a restart is pressed is its own, and the new stage starts afresh all the same.
TEST_F(NXLevelLayerTest, ARestartStartsThePlayAfreshAsTheNewStageIsBuilt) {
    // A restart press keeps the old stage on screen for a while; whatever that stage records
    // meanwhile must not reach the new stage.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    press(pad::restart);
    ASSERT_EQ(running<NXLevelLayer>(), level) << "the stage is still on screen";
    oruk::context& play = playContext();
    // These writes happen after the restart was pressed and before the new stage exists; the new
    // stage must still start at an elapsed time under a second, with no atom or molecule and the
    // checkpoint back at the start.
    play.elapsed = 30.0f;
    play.atomNames.push_back("atom1");
    play.moleculeNames.push_back("molecule1");
    oruk::user::sharedUser().setCheckpoint(kFirstStage, 2);

    NXLevelLayer* restarted = runUntilLevelAfterLoading(180);
    ASSERT_NE(restarted, nullptr);
    EXPECT_LT(play.elapsed, 1.0f);
    EXPECT_EQ(play.atomsCollected(), 0u);
    EXPECT_EQ(play.moleculeNames.size(), 0u);
    EXPECT_EQ(restarted->getAtoms(), 0u);
    EXPECT_FALSE(restarted->hasMolecule());
    // The stage's first flag stands where the hero appears, so he may already have touched it.
    EXPECT_LE(oruk::user::sharedUser().getCheckpoint(kFirstStage), 1) << "from the stage's start";
}

// A win plays the victory music, stores the result and counts it up on the finish panel in place of
// the pause menu; the level runs on behind it.
TEST_F(NXLevelLayerTest, AWinScoresTheRunAndShowsTheFinishPanel) {
    // A win after collecting twenty atoms and the molecule, with 9.8 s of the limit left.
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    oruk::context& play = playContext();
    for (int atom = 1; atom <= 20; ++atom) {
        play.atomNames.push_back("atom" + std::to_string(atom));
    }
    level->onAtomsChanged(20, stageAtoms());
    level->onMoleculeCollected();
    // Ten seconds inside the limit.
    const int limit = level->getTimeLimit();
    // limit - 10 + 0.2 s played: the finish panel reports a 10 s margin and the store keeps limit
    // - 10 as the time.
    play.elapsed = static_cast<float>(limit - 10) + 0.2f;
    runFrames(1);
    oruk::postCharacterWinNotification();
    // One frame after the win the pause node is visible, showing the finish panel instead of its
    // menu, while play stays running behind it.
    runFrames(1);
    noxvale::NXPauseNode* pause = level->getNodePause();
    EXPECT_TRUE(pause->isVisible());
    EXPECT_FALSE(pause->getNodeMenu()->isVisible());
    EXPECT_TRUE(pause->getNodeFinish()->isVisible());
    EXPECT_FALSE(level->getNodeController()->isVisible());
    EXPECT_FALSE(level->getNodeInformations()->isVisible());
    EXPECT_TRUE(play.levelRunning);
    EXPECT_EQ(instances("/Music/Background_win"), 1);
    // (10 × 10 s + 2 × 20 atoms) × 2 for the molecule.
    constexpr int kScore = (10 * 10 + 2 * 20) * 2;
    oruk::user& user = oruk::user::sharedUser();
    EXPECT_EQ(user.getScore(kFirstStage), kScore);
    // The stored time is the whole seconds played, limit - 10, matching the reported 10 s margin.
    EXPECT_EQ(user.getTime(kFirstStage), limit - 10);
    EXPECT_FALSE(user.hasAllAtoms(kFirstStage));
    EXPECT_TRUE(user.hasMolecules(kFirstStage));
    noxvale::NXFinishNode* finish = pause->getNodeFinish();
    EXPECT_EQ(finish->getScore(), static_cast<unsigned>(kScore));
    // The first score stored for the stage counts as a record, so the record label must show once
    // the score has counted up.
    EXPECT_TRUE(finish->getRecord());
    EXPECT_EQ(finish->getTimeMargin(), 10);
    // 4.5 s lets the score count up to its final value before its label is read.
    runSeconds(4.5f);
    EXPECT_EQ(text(finish->getLabelFinishScore()), "Score  " + std::to_string(kScore));
    EXPECT_TRUE(finish->getLabelFinishRecord()->isVisible());
}

// A late run without an atom wins with a score of 0, which the store does not keep: the next stage
// stays shut, so Next shows the world's page, the next stage locked, instead of starting it.
TEST_F(NXLevelLayerTest, NextAfterAScorelessWinShowsTheWorldWithTheNextStageShut) {
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    // Five seconds past the limit, so there is no time bonus, and with no atom collected the
    // finish panel reports a score of 0.
    playContext().elapsed = static_cast<float>(level->getTimeLimit() + 5);
    runFrames(1);
    oruk::postCharacterWinNotification();
    runSeconds(4.5f);
    noxvale::NXFinishNode* finish = level->getNodePause()->getNodeFinish();
    ASSERT_TRUE(finish->isVisible());
    EXPECT_EQ(finish->getScore(), 0u);
    // On the finish panel Next takes the focus, so validate presses it.
    EXPECT_EQ(finish->getFocusButton(), finish->getButtonNext());

    press(pad::validate);
    // Waits first for the level to leave the screen, then for the scene change to complete, before
    // looking for the stages screen.
    runUntil([this] { return running<NXLevelLayer>() == nullptr; }, 180);
    runSeconds(kLevelSceneChangeSeconds);
    auto* stages = running<noxvale::NXStagesLayer>();
    ASSERT_NE(stages, nullptr) << "no stage started";
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 1);
    // The stored world stays 1 and the stored stage 0; the second stage's button on the stages
    // page must be disabled.
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 0);
    EXPECT_FALSE(stages->getNodeStage02()->getButton()->isEnabled());
    EXPECT_TRUE(looksLike("level-next-shut"));
}

// The French texts fit the pause menu and the finish panel.
TEST_F(NXLevelLayerTest, TheFrenchPanelsHoldTheirTexts) {
    // Launches in French, then compares the pause panel and, after a late win with seven atoms,
    // the counted-up finish panel against stored screenshots.
    launchOnWelcome("fr");
    NXLevelLayer* level = enterStage(kFirstStage);
    ASSERT_NE(level, nullptr);
    runSeconds(1.2f);
    touch(level->getButtonPause());
    runFrames(3);
    EXPECT_TRUE(looksLike("level-pause-fr"));
    touch(level->getNodePause()->getButtonResume());
    runFrames(3);
    oruk::context& play = playContext();
    for (int atom = 1; atom <= 7; ++atom) {
        play.atomNames.push_back("atom" + std::to_string(atom));
    }
    level->onAtomsChanged(7, stageAtoms());
    // Four seconds late with seven atoms, so the finish panel has a score to count up.
    play.elapsed = static_cast<float>(level->getTimeLimit() + 4);
    runFrames(1);
    oruk::postCharacterWinNotification();
    runSeconds(4.6f);
    EXPECT_TRUE(looksLike("level-finish-fr"));
}

// Which panel takes the keys, as a test arranges it.
enum class Panel { none, pause, options, help, confirm, finish };

// Returns the same lowercase name that inCharge gives for that panel, so the two can be compared
// directly; a value outside the enumerators falls through to "?".
const char* panelName(Panel panel) {
    switch (panel) {
        case Panel::none:
            return "none";
        case Panel::pause:
            return "pause";
        case Panel::options:
            return "options";
        case Panel::help:
            return "help";
        case Panel::confirm:
            return "confirm";
        case Panel::finish:
            return "finish";
    }
    return "?";
}

// Looks the name up by using the button's value as an index, so the names must stay in the order
// of the pad's button values.
const char* buttonName(pad::button button) {
    const char* const names[] = {"Left", "Right", "Jump", "Back", "Validate", "Up", "Down", "Restart"};
    return names[button];
}

// Where a key leads: the same screen, the stage again from its start, the next stage, the stages screen.
enum class Leads { here, restart, nextStage, stages };

// One routing case: a panel put in charge, a pad key pressed there, and where the key must lead.
struct RoutingCase {
    Panel panel;
    pad::button button;
    // On the same screen: the panel in charge after the key and its focused button.
    const char* inCharge;
    const char* focus;
    Leads leads;
};

void PrintTo(const RoutingCase& example, std::ostream* out) {
    *out << panelName(example.panel) << " " << buttonName(example.button);
}

class NXLevelLayerKeysTest : public NXLevelLayerTest, public ::testing::WithParamInterface<RoutingCase> {
protected:
    // Opens the panel the way a player would, each step followed by frames so the panel is up
    // before the next touch. The finish panel comes from a win notification and returns early,
    // since the pause button's route leads elsewhere. Help and confirm are reached from the
    // options panel through its Help and Reset buttons.
    void open(NXLevelLayer* level, Panel panel) {
        if (panel == Panel::finish) {
            oruk::postCharacterWinNotification();
            runFrames(2);
            return;
        }
        if (panel == Panel::none) {
            return;
        }
        touch(level->getButtonPause());
        runFrames(3);
        if (panel == Panel::pause) {
            return;
        }
        touch(level->getNodePause()->getButtonOptions());
        runFrames(3);
        noxvale::NXOptionsNode* options = level->getNodePause()->getNodeOptions();
        if (panel == Panel::help) {
            touch(options->getButtonOptionsHelp());
            runFrames(3);
        } else if (panel == Panel::confirm) {
            touch(options->getButtonOptionsReset());
            runFrames(3);
        }
    }

    static std::string inCharge(NXLevelLayer* level) {
        // Compares the address of the panel in charge with each known node; the level itself being
        // in charge means no panel is open, named "none".
        noxvale::NXNodeBase* panel = &level->panelInCharge();
        noxvale::NXPauseNode* pause = level->getNodePause();
        noxvale::NXOptionsNode* options = pause->getNodeOptions();
        if (panel == level) {
            return "none";
        }
        if (panel == pause) {
            return "pause";
        }
        if (panel == options) {
            return "options";
        }
        if (panel == options->getNodeHelp()) {
            return "help";
        }
        if (panel == options->getNodeConfirm()) {
            return "confirm";
        }
        if (panel == pause->getNodeFinish()) {
            return "finish";
        }
        return "?";
    }

    // Names the button that has the focus on the panel in charge, by matching pointers against
    // every button the panels hold; a focus outside the list, or none, gives "(none)".
    static std::string focus(NXLevelLayer* level) {
        noxvale::NXPauseNode* pause = level->getNodePause();
        noxvale::NXOptionsNode* options = pause->getNodeOptions();
        noxvale::NXFinishNode* finish = pause->getNodeFinish();
        const std::vector<std::pair<GxControlButton*, const char*>> names{
            {level->getButtonPause(), "Pause"},
            {pause->getButtonResume(), "Resume"},
            {pause->getButtonRestart(), "Restart"},
            {pause->getButtonOptions(), "Options"},
            {pause->getButtonExit(), "Exit"},
            {options->getButtonOptionsOk(), "Ok"},
            {options->getButtonOptionsHelp(), "Help"},
            {options->getButtonOptionsReset(), "Reset"},
            {options->getNodeHelp()->getButtonBack(), "HelpBack"},
            {options->getNodeConfirm()->getButtonNo(), "No"},
            {options->getNodeConfirm()->getButtonYes(), "Yes"},
            {finish->getButtonBack(), "FinishBack"},
            {finish->getButtonRestart(), "FinishRestart"},
            {finish->getButtonNext(), "Next"}};
        GxControlButton* focused = level->panelInCharge().getFocusButton();
        for (const auto& [button, name] : names) {
            if (button == focused) {
                return name;
            }
        }
        return "(none)";
    }
};

// Every pad button with every panel in charge: validate presses the focused button, back the
// panel's way out, the directions move the focus, restart plays the stage again from its start
// whatever shows, and jump is the hero's alone.
TEST_P(NXLevelLayerKeysTest, ThePanelInChargeTakesTheKey) {
    const RoutingCase& example = GetParam();
    NXLevelLayer* level = enterFirstStage();
    ASSERT_NE(level, nullptr);
    // The checkpoint is set past the start so that a restart case can show it goes back to 1 or
    // less.
    oruk::user::sharedUser().setCheckpoint(kFirstStage, 2);
    open(level, example.panel);
    ASSERT_EQ(inCharge(level), panelName(example.panel));

    press(example.button);
    runFrames(3);
    // For a key that keeps the screen, the panel and focus are checked after three frames, then a
    // full scene change's time is run to show no change was scheduled.
    if (example.leads == Leads::here) {
        EXPECT_EQ(running<NXLevelLayer>(), level);
        EXPECT_EQ(inCharge(level), example.inCharge);
        EXPECT_EQ(focus(level), example.focus);
        runSeconds(kLevelSceneChangeSeconds);
        EXPECT_EQ(running<NXLevelLayer>(), level) << "no scene change follows";
        return;
    }
    // Waits until another layer is running and no loading screen is left before checking where the
    // key led.
    runUntil([this, level] { return runningLayer() != level && running<noxvale::NXLoadingLayer>() == nullptr; },
             180);
    switch (example.leads) {
        case Leads::restart:
            ASSERT_NE(running<NXLevelLayer>(), nullptr);
            EXPECT_EQ(running<NXLevelLayer>()->getStage(), kFirstStage);
            // The stage's first flag stands where the hero appears, so he may already have touched it.
            EXPECT_LE(oruk::user::sharedUser().getCheckpoint(kFirstStage), 1) << "from the stage's start";
            break;
        case Leads::nextStage:
            ASSERT_NE(running<NXLevelLayer>(), nullptr);
            EXPECT_EQ(running<NXLevelLayer>()->getStage(), kFirstStage + 1);
            break;
        case Leads::stages:
            EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
            break;
        case Leads::here:
            break;
    }
}

// A case whose key keeps the level on screen, with the panel and focused button expected
// afterwards.
RoutingCase here(Panel panel, pad::button button, const char* inCharge, const char* focus) {
    return {panel, button, inCharge, focus, Leads::here};
}
// A case whose key leaves the level; the panel and focus strings are left empty because they are
// not checked.
RoutingCase leads(Panel panel, pad::button button, Leads where) {
    return {panel, button, "", "", where};
}

// Each of the six panels with each of the eight buttons, 48 cases in all.
INSTANTIATE_TEST_SUITE_P(
    EveryPanelEveryButton, NXLevelLayerKeysTest,
    ::testing::Values(
        here(Panel::none, pad::validate, "pause", "Resume"), here(Panel::none, pad::back, "pause", "Resume"),
        here(Panel::none, pad::left, "none", "Pause"), here(Panel::none, pad::up, "none", "Pause"),
        here(Panel::none, pad::right, "none", "Pause"), here(Panel::none, pad::down, "none", "Pause"),
        here(Panel::none, pad::jump, "none", "Pause"), leads(Panel::none, pad::restart, Leads::restart),

        here(Panel::pause, pad::validate, "none", "Pause"), here(Panel::pause, pad::back, "none", "Pause"),
        here(Panel::pause, pad::left, "pause", "Exit"), here(Panel::pause, pad::up, "pause", "Exit"),
        here(Panel::pause, pad::right, "pause", "Restart"), here(Panel::pause, pad::down, "pause", "Restart"),
        here(Panel::pause, pad::jump, "pause", "Resume"), leads(Panel::pause, pad::restart, Leads::restart),

        here(Panel::options, pad::validate, "pause", "Resume"), here(Panel::options, pad::back, "pause", "Resume"),
        here(Panel::options, pad::left, "options", "Reset"), here(Panel::options, pad::up, "options", "Reset"),
        here(Panel::options, pad::right, "options", "Help"), here(Panel::options, pad::down, "options", "Help"),
        here(Panel::options, pad::jump, "options", "Ok"), leads(Panel::options, pad::restart, Leads::restart),

        here(Panel::help, pad::validate, "options", "Ok"), here(Panel::help, pad::back, "options", "Ok"),
        here(Panel::help, pad::left, "help", "HelpBack"), here(Panel::help, pad::up, "help", "HelpBack"),
        here(Panel::help, pad::right, "help", "HelpBack"), here(Panel::help, pad::down, "help", "HelpBack"),
        here(Panel::help, pad::jump, "help", "HelpBack"), leads(Panel::help, pad::restart, Leads::restart),

        here(Panel::confirm, pad::validate, "options", "Ok"), here(Panel::confirm, pad::back, "options", "Ok"),
        here(Panel::confirm, pad::left, "confirm", "Yes"), here(Panel::confirm, pad::up, "confirm", "Yes"),
        here(Panel::confirm, pad::right, "confirm", "Yes"), here(Panel::confirm, pad::down, "confirm", "Yes"),
        here(Panel::confirm, pad::jump, "confirm", "No"), leads(Panel::confirm, pad::restart, Leads::restart),

        leads(Panel::finish, pad::validate, Leads::nextStage), leads(Panel::finish, pad::back, Leads::stages),
        here(Panel::finish, pad::left, "finish", "FinishRestart"), here(Panel::finish, pad::up, "finish", "FinishRestart"),
        here(Panel::finish, pad::right, "finish", "FinishBack"), here(Panel::finish, pad::down, "finish", "FinishBack"),
        here(Panel::finish, pad::jump, "finish", "Next"), leads(Panel::finish, pad::restart, Leads::restart)),
    [](const ::testing::TestParamInfo<RoutingCase>& info) {
        std::string name = panelName(info.param.panel);
        // Capitalizes the first letter by shifting a lowercase letter to uppercase; panelName
        // gives only lowercase names, so "pause" with Back becomes "PauseBack".
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name + buttonName(info.param.button);
    });

}  // namespace
}  // namespace screens_test
