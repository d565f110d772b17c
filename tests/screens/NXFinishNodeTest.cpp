/*
 * Tests the finish panel read from finish.gui with the level screen's texts. showPanel sets world
 * and stage in the shared user store, lets the store visit the panel so it learns its stage, and
 * puts it on the welcome screen. Parameter tables check a single count step of each line (value,
 * rounding, badge won and text), the sound each line plays when closed, and where Next leads for a
 * stage and stored score. Other tests follow the timed count-up, Restart's checkpoint reset, Back,
 * and the focus cycle.
 */
#include "screens/NXFinishNode.h"

#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/NXAudioEventDescription.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "screens/NXCreditsLayer.h"
#include "screens/NXIconNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXWelcomeLayer.h"
#include "soundkit/EventDescription.h"
#include "tests/screens/LevelScreenFixture.h"
#include "tests/screens/SettingsScreensFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

using noxvale::NXFinishNode;

// The sounds that close a line, as the finish panel plays them.
const std::vector<std::string> kClosingSounds{"/General/badgelose", "/General/badgwin1", "/General/badgwin2",
                                              "/General/badgwin3", "/General/highscore"};

// The bundle's finish panel with the level screen's texts, on stage in a running screen, having
// visited the store with the current stage set.
class NXFinishNodeTest : public SettingsScreensFixture {
protected:
    // The world is the stage number's hundreds: 102 is world 1, 203 world 2.
    void showPanel(int stage) {
        launch();
        noxvale::NXWelcomeLayer* welcome = show<noxvale::NXWelcomeLayer>();
        ASSERT_NE(welcome, nullptr);
        finish = dynamic_cast<NXFinishNode*>(readBundleDocument("finish.gui", "level"));
        ASSERT_NE(finish, nullptr);
        oruk::user& user = oruk::user::sharedUser();
        user.setWorld(stage / 100);
        user.setStage(stage);
        // The visit must come after setWorld and setStage, since the panel takes its stage, next
        // stage and name from it.
        user.visit(*finish);
        welcome->addChild(finish);
        runFrames(1);
    }

    // "(none)" stands for a missing label, so the comparison fails with a readable value instead
    // of dereferencing null.
    std::string text(noxvale::NXLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }

    int instances(const std::string& path) {
        int count = 0;
        // count starts at 0 before its address is passed to getInstanceCount.
        application->eventDescription(path)->getHandle()->getInstanceCount(&count);
        return count;
    }

    // The closing sound each call started, "-" when none.
    std::string soundOf(const std::function<void()>& call) {
        // Takes every closing sound's instance count before the call, then reports the first path,
        // in kClosingSounds order, whose count rose; if several rose only that first one is
        // reported.
        std::map<std::string, int> before;
        for (const std::string& path : kClosingSounds) {
            before[path] = instances(path);
        }
        call();
        for (const std::string& path : kClosingSounds) {
            if (instances(path) > before[path]) {
                return path;
            }
        }
        return "-";
    }

    NXFinishNode* finish = nullptr;
};

// 102 names "Quiet Slope", is in world 1 and leads on to 103.
TEST_F(NXFinishNodeTest, ComesHiddenWithItsStagesName) {
    showPanel(102);
    EXPECT_FALSE(finish->isVisible());
    EXPECT_EQ(text(finish->getLabelFinishName()), "Quiet Slope");
    EXPECT_EQ(finish->getWorld(), 1);
    EXPECT_EQ(finish->getStage(), 102);
    EXPECT_EQ(finish->getNextStage(), 103);
    for (noxvale::NXLabelTTF* label : {finish->getLabelFinishAtom(), finish->getLabelFinishTime(),
                                       finish->getLabelFinishMolecule(), finish->getLabelFinishScore()}) {
        ASSERT_NE(label, nullptr);
        // Each line lives in its label's parent, which stays hidden until that line is counted.
        EXPECT_FALSE(label->getParent()->isVisible()) << "no line before the count";
    }
}

// The inputs given to the panel's setters, the line to count and how far (0 to 1), then the value,
// badge and text expected at that point.
struct CountCase {
    const char* name;
    NXFinishNode::Line line;
    unsigned atoms;
    unsigned atomsNeeded;
    int margin;
    bool molecule;
    unsigned score;
    bool record;
    float progress;
    // Unsigned, so a late time counts as its magnitude: a margin of -2147483648 at 1.0 gives
    // 2147483648.
    unsigned value;
    bool success;
    const char* shown;
};

void PrintTo(const CountCase& example, std::ostream* out) { *out << example.name; }

class NXFinishNodeCountTest : public NXFinishNodeTest, public ::testing::WithParamInterface<CountCase> {};

// A step of a line's count: the number at that point, rounded to the nearest with halves up, the
// badge it would win, and the line as shown.
TEST_P(NXFinishNodeCountTest, CountsTheLineToTheNearestWhole) {
    const CountCase& example = GetParam();
    showPanel(101);
    finish->setVisible(true);
    finish->setAtoms(example.atoms);
    finish->setAtomsNeeded(example.atomsNeeded);
    finish->setTimeMargin(example.margin);
    finish->setMolecule(example.molecule);
    finish->setScore(example.score);
    finish->setRecord(example.record);
    // countLine only moves a line's count, so the context is still not done afterwards.
    finish->countLine(example.line, example.progress);
    const NXFinishNode::Context& counted = finish->context(example.line);
    EXPECT_EQ(counted.value, example.value);
    EXPECT_EQ(counted.success, example.success);
    EXPECT_FALSE(counted.done);
    // The array's order must match the Line enum values, since the expected text is found by
    // indexing it with example.line.
    noxvale::NXLabelTTF* const labels[] = {finish->getLabelFinishAtom(), finish->getLabelFinishTime(),
                                           finish->getLabelFinishMolecule(), finish->getLabelFinishScore()};
    EXPECT_EQ(text(labels[example.line]), example.shown);
    for (unsigned line = 0; line < NXFinishNode::lineCount; ++line) {
        // Counting a line shows it and every line before it, while later lines stay hidden.
        EXPECT_EQ(labels[line]->getParent()->isVisible(), line <= example.line) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NXFinishNodeCountTest,
    ::testing::Values(
        CountCase{"AtomsAtTheStart", NXFinishNode::atomLine, 12, 20, 0, false, 0, false, 0.0f, 0, false,
                  "Atoms  0 / 20"},
        CountCase{"AtomsHalfwayRoundHalfUp", NXFinishNode::atomLine, 3, 5, 0, false, 0, false, 0.5f, 2, false,
                  "Atoms  2 / 5"},
        CountCase{"EveryAtomWinsAtTheEnd", NXFinishNode::atomLine, 5, 5, 0, false, 0, false, 1.0f, 5, true,
                  "Atoms  5 / 5"},
        CountCase{"NoAtomsOfNoneWins", NXFinishNode::atomLine, 0, 0, 0, false, 0, false, 1.0f, 0, true,
                  "Atoms  0 / 0"},
        CountCase{"TimeLeftAQuarterOfTheWay", NXFinishNode::timeLine, 0, 0, 30, false, 0, false, 0.25f, 8, true,
                  "Time left  +8 s"},
        CountCase{"NoTimeLeftStillWins", NXFinishNode::timeLine, 0, 0, 0, false, 0, false, 1.0f, 0, true,
                  "Time left  +0 s"},
        CountCase{"LateHalfway", NXFinishNode::timeLine, 0, 0, -7, false, 0, false, 0.5f, 4, false,
                  "Time left  -4 s"},
        CountCase{"LateByTheWholeRange", NXFinishNode::timeLine, 0, 0, -2147483647 - 1, false, 0, false, 1.0f,
                  2147483648u, false, "Time left  -2147483648 s"},
        CountCase{"MoleculeWhileCountingShowsOne", NXFinishNode::moleculeLine, 0, 0, 0, true, 0, false, 0.5f, 0,
                  true, "Molecule  x1"},
        CountCase{"ScoreHalfway", NXFinishNode::scoreLine, 0, 0, 0, false, 16777217, true, 0.5f, 8388609, true,
                  "Score  8388609"},
        CountCase{"ScoreBeyondSinglePrecisionAtTheEnd", NXFinishNode::scoreLine, 0, 0, 0, false, 16777217, false,
                  1.0f, 16777217, false, "Score  16777217"},
        CountCase{"LargestScoreAtTheEnd", NXFinishNode::scoreLine, 0, 0, 0, false, 4294967295u, true, 1.0f,
                  4294967295u, true, "Score  4294967295"},
        CountCase{"ScoreNearlyDone", NXFinishNode::scoreLine, 0, 0, 0, false, 1000001, false, 0.999999f, 1000000,
                  false, "Score  1000000"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct ClosingCase {
    const char* name;
    bool atoms;
    bool time;
    bool molecule;
    bool record;
    std::vector<std::string> sounds;
};

void PrintTo(const ClosingCase& example, std::ostream* out) { *out << example.name; }

class NXFinishNodeClosingTest : public NXFinishNodeTest, public ::testing::WithParamInterface<ClosingCase> {};

// Each badge won plays the next badge sound, a badge missed the losing one; a record plays its
// fanfare and no record nothing.
TEST_P(NXFinishNodeClosingTest, EachLineClosesWithItsSound) {
    const ClosingCase& example = GetParam();
    showPanel(101);
    finish->setVisible(true);
    // Results that win what the case wins; the lines are counted and closed here, not by the count-up.
    finish->setResults(example.atoms ? 10 : 9, 10, example.time ? 5 : -5, example.molecule, 400, example.record);
    // Halts the count-up setResults starts, so it cannot count or close a line under the test.
    finish->stopAllActions();
    std::vector<std::string> heard;
    for (NXFinishNode::Line line : {NXFinishNode::atomLine, NXFinishNode::timeLine, NXFinishNode::moleculeLine,
                                    NXFinishNode::scoreLine}) {
        finish->countLine(line, 1.0f);
        // Each line is counted to its end before it is closed, as the count-up would do.
        heard.push_back(soundOf([this, line] { finish->closeLine(line); }));
        EXPECT_TRUE(finish->context(line).done);
    }
    // Winning sounds go up one step for each badge won so far, and a miss plays badgelose: in
    // OnlyTheMoleculeAndARecord two misses are followed by badgwin1, then the record's highscore.
    EXPECT_EQ(heard, example.sounds);
    EXPECT_EQ(finish->getNodeAtom()->getState(), example.atoms);
    EXPECT_EQ(finish->getNodeTime()->getState(), example.time);
    EXPECT_EQ(finish->getNodeMolecule()->getState(), example.molecule);
    // The molecule line reads x2 only once it is closed with the molecule won; while counting it
    // reads x1.
    EXPECT_EQ(text(finish->getLabelFinishMolecule()), example.molecule ? "Molecule  x2" : "Molecule  x1");
    EXPECT_EQ(finish->getLabelFinishRecord()->isVisible(), example.record);
}

INSTANTIATE_TEST_SUITE_P(
    Badges, NXFinishNodeClosingTest,
    ::testing::Values(ClosingCase{"EveryBadgeAndARecord", true, true, true, true,
                                  {"/General/badgwin1", "/General/badgwin2", "/General/badgwin3", "/General/highscore"}},
                      ClosingCase{"TimeAndMoleculeButNotTheAtoms", false, true, true, false,
                                  {"/General/badgelose", "/General/badgwin1", "/General/badgwin2", "-"}},
                      ClosingCase{"NothingWon", false, false, false, false,
                                  {"/General/badgelose", "/General/badgelose", "/General/badgelose", "-"}},
                      ClosingCase{"OnlyTheMoleculeAndARecord", false, false, true, true,
                                  {"/General/badgelose", "/General/badgelose", "/General/badgwin1",
                                   "/General/highscore"}}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// The lines come one after another, 1.1 s apart, each counting for half a second.
TEST_F(NXFinishNodeTest, TheCountUpShowsTheLinesInTurn) {
    showPanel(101);
    finish->setVisible(true);
    finish->setResults(14, 20, 25, true, 1000, true);
    auto started = [this] {
        std::string lines;
        for (unsigned line = 0; line < NXFinishNode::lineCount; ++line) {
            const NXFinishNode::Context& context = finish->context(static_cast<NXFinishNode::Line>(line));
            // One letter per line: D done, S started but not done, - not started.
            lines += context.done ? 'D' : context.started ? 'S' : '-';
        }
        return lines;
    };
    // The waits add up, so the checks fall at 0.3, 0.8, 1.3, 2.5 and 4.5 s after setResults.
    runSeconds(0.3f);
    EXPECT_EQ(started(), "S---");
    runSeconds(0.5f);
    EXPECT_EQ(started(), "D---");
    runSeconds(0.5f);
    EXPECT_EQ(started(), "DS--");
    runSeconds(1.2f);
    EXPECT_EQ(started(), "DDD-");
    runSeconds(2.0f);
    EXPECT_EQ(started(), "DDDD");
    EXPECT_EQ(text(finish->getLabelFinishAtom()), "Atoms  14 / 20");
    EXPECT_EQ(text(finish->getLabelFinishTime()), "Time left  +25 s");
    EXPECT_EQ(text(finish->getLabelFinishMolecule()), "Molecule  x2");
    EXPECT_EQ(text(finish->getLabelFinishScore()), "Score  1000");
    EXPECT_TRUE(finish->getLabelFinishRecord()->isVisible());
    finish->setVisible(false);
    EXPECT_EQ(started(), "----") << "hiding clears the lines";
}

struct NextCase {
    const char* name;
    int stage;
    // What the run just won left in the store: 0 when it scored nothing.
    int score;
    // Which screen is expected to be running once Next's scene change has had its time.
    enum { level, stages, credits } leadsTo;
    // The stage the store holds after Next: the next stage for a level, 0 when leading to the
    // stages screen.
    int storedStage;
};

void PrintTo(const NextCase& example, std::ostream* out) { *out << example.name; }

class NXFinishNodeNextTest : public NXFinishNodeTest, public ::testing::WithParamInterface<NextCase> {};

// Next plays the stage after this one; the stages screen when that one opens a new world or is
// still shut (the run won scored nothing, so the store keeps no score); the credits after the last
// stage.
TEST_P(NXFinishNodeNextTest, NextLeadsOn) {
    const NextCase& example = GetParam();
    showPanel(example.stage);
    // The score is stored after the visit and before Next is pressed, and a score of 0 marks the
    // run as scoring nothing.
    oruk::user::sharedUser().setScore(example.stage, example.score);
    finish->setVisible(true);
    pressButton(finish->getButtonNext());
    runSeconds(kSceneChangeSeconds);
    switch (example.leadsTo) {
        case NextCase::level:
            // The loading screen for the next stage opens without its help.
            ASSERT_NE(runningLoading(), nullptr);
            EXPECT_FALSE(runningLoading()->helpShown);
            break;
        case NextCase::stages:
            EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
            break;
        case NextCase::credits:
            EXPECT_NE(running<noxvale::NXCreditsLayer>(), nullptr);
            break;
    }
    // The world never changes: 104 stays in world 1 even though its Next leads to the stages
    // screen.
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), example.stage / 100);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), example.storedStage);
}

// 102 with a score goes on to 103; the same stage scoring 0 goes to the stages screen with stage 0
// stored, as does 104, the last of its world; 303 goes to the credits and keeps 303.
INSTANTIATE_TEST_SUITE_P(Stages, NXFinishNodeNextTest,
                         ::testing::Values(NextCase{"ToTheNextStage", 102, 120, NextCase::level, 103},
                                           NextCase{"ScorelessWinToTheStages", 102, 0, NextCase::stages, 0},
                                           NextCase{"LastOfAWorldToItsStages", 104, 120, NextCase::stages, 0},
                                           NextCase{"LastOfTheGameToTheCredits", 303, 120, NextCase::credits, 303}),
                         [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// Restart plays the same stage from its start: no saved checkpoint, no help.
TEST_F(NXFinishNodeTest, RestartStartsTheStageAfresh) {
    showPanel(203);
    oruk::user::sharedUser().setCheckpoint(203, 2);
    finish->setVisible(true);
    pressButton(finish->getButtonRestart());
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_FALSE(runningLoading()->helpShown);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 203);
    // The checkpoint is only cleared once the loading screen's builder runs.
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(203), 2) << "kept until the stage is built";
    runningLoading()->builder();
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(203), 0);
}

TEST_F(NXFinishNodeTest, BackShowsTheStagesOfTheWorld) {
    showPanel(203);
    finish->setVisible(true);
    pressButton(finish->getButtonBack());
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(running<noxvale::NXStagesLayer>(), nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 2);
}

// Focus starts on Next, forward goes to Back then Restart, and two steps back return to Next, so
// the three buttons form a cycle.
TEST_F(NXFinishNodeTest, FocusGoesBackRestartNextAndRound) {
    showPanel(101);
    finish->setVisible(true);
    EXPECT_EQ(finish->getFocusButton(), finish->getButtonNext());
    finish->moveFocus(true);
    EXPECT_EQ(finish->getFocusButton(), finish->getButtonBack());
    finish->moveFocus(true);
    EXPECT_EQ(finish->getFocusButton(), finish->getButtonRestart());
    finish->moveFocus(false);
    finish->moveFocus(false);
    EXPECT_EQ(finish->getFocusButton(), finish->getButtonNext());
}

}  // namespace
}  // namespace screens_test
