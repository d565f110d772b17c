#include "screens/NXPauseNode.h"

#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
#include "screens/NXFinishNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/LevelScreenTest.h"
#include "tests/screens/SettingsScreensTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace screens_test {
namespace {

using gx::extension::GxControlButton;
using noxvale::NXPauseNode;

// The bundle's pause panel with the level screen's texts, on stage in a running screen, for the
// current stage.
class NXPauseNodeTest : public SettingsScreensTest {
protected:
    void showPanel(int stage = 102) {
        launch();
        noxvale::NXWelcomeLayer* welcome = show<noxvale::NXWelcomeLayer>();
        ASSERT_NE(welcome, nullptr);
        pause = dynamic_cast<NXPauseNode*>(readBundleDocument("pause.gui", "level"));
        ASSERT_NE(pause, nullptr);
        oruk::user& user = oruk::user::sharedUser();
        user.setWorld(stage / 100);
        user.setStage(stage);
        user.visit(*pause);
        welcome->addChild(pause);
        runFrames(2);
    }

    // An action that counts its runs a little after it starts, so a second press comes while it runs.
    static gx::GxAction* countingAction(int& runs) {
        return gx::GxSequence::create(gx::GxDelayTime::create(0.2f),
                                      noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr),
                                      nullptr);
    }

    NXPauseNode* pause = nullptr;
};

TEST_F(NXPauseNodeTest, EntersHiddenWithItsMenu) {
    showPanel();
    EXPECT_FALSE(pause->isVisible());
    ASSERT_NE(pause->getNodeMenu(), nullptr);
    ASSERT_NE(pause->getNodeOptions(), nullptr);
    ASSERT_NE(pause->getNodeFinish(), nullptr);
    EXPECT_TRUE(pause->getNodeMenu()->isVisible());
    EXPECT_FALSE(pause->getNodeOptions()->isVisible());
    EXPECT_FALSE(pause->getNodeFinish()->isVisible());
    EXPECT_EQ(pause->getWorld(), 1);
    EXPECT_EQ(pause->getStage(), 102);
    EXPECT_STREQ(pause->getLabelPauseResume()->getString(), "Resume");
}

TEST_F(NXPauseNodeTest, OptionsThenTheirOkBringBackTheMenuWithResumeWorking) {
    showPanel();
    int runs = 0;
    pause->setResumeAction(countingAction(runs));
    pause->setVisible(true);
    pressButton(pause->getButtonOptions());
    EXPECT_FALSE(pause->getNodeMenu()->isVisible());
    EXPECT_TRUE(pause->getNodeOptions()->isVisible());
    pressButton(pause->getNodeOptions()->getButtonOptionsOk());
    EXPECT_TRUE(pause->getNodeMenu()->isVisible());
    EXPECT_FALSE(pause->getNodeOptions()->isVisible());
    pressButton(pause->getButtonResume());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 1);
}

// With no resume action, Resume only clicks; it still takes the next press once one is set.
TEST_F(NXPauseNodeTest, ResumeWithoutAnActionOnlyClicks) {
    showPanel();
    pause->setVisible(true);
    ASSERT_EQ(pause->getResumeAction(), nullptr);
    EXPECT_EQ(pause->createPressButtonResumeAction(noxvale::NXNodeBase::kPressControlEvent), nullptr);
    pressButton(pause->getButtonResume());
    runSeconds(0.5f);
    EXPECT_TRUE(pause->isVisible());
    int runs = 0;
    pause->setResumeAction(countingAction(runs));
    pressButton(pause->getButtonResume());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 1);
}

// Every press runs its own copy of the stored action, never the stored object a first press may
// still be running.
TEST_F(NXPauseNodeTest, EachResumePressRunsItsOwnCopy) {
    showPanel();
    int runs = 0;
    gx::GxAction* stored = countingAction(runs);
    pause->setResumeAction(stored);
    gx::GxAction* first = pause->createPressButtonResumeAction(noxvale::NXNodeBase::kPressControlEvent);
    gx::GxAction* second = pause->createPressButtonResumeAction(noxvale::NXNodeBase::kPressControlEvent);
    EXPECT_NE(first, stored);
    EXPECT_NE(second, stored);
    EXPECT_NE(first, second);
    pause->setVisible(true);
    pressButton(pause->getButtonResume());
    pressButton(pause->getButtonResume());
    runSeconds(0.5f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(stored->getTarget(), nullptr) << "the stored action itself never ran";
}

// Restart plays the stage from its start, without help, unlike a death which keeps the checkpoint.
TEST_F(NXPauseNodeTest, RestartStartsTheStageFromItsBeginning) {
    showPanel(203);
    oruk::user::sharedUser().setCheckpoint(203, 3);
    pause->setVisible(true);
    pressButton(pause->getButtonRestart());
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_FALSE(runningLoading()->helpShown);
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(203), 0);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 203);
}

TEST_F(NXPauseNodeTest, ExitShowsTheStagesOfTheWorld) {
    showPanel(203);
    pause->setVisible(true);
    pressButton(pause->getButtonExit());
    runSeconds(kSceneChangeSeconds);
    EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 2);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 0);
}

struct FocusCase {
    const char* name;
    bool forward;
    int steps;
    int expected;  // 0 Resume, 1 Restart, 2 Options, 3 Exit
};

void PrintTo(const FocusCase& example, std::ostream* out) { *out << example.name; }

class NXPauseNodeFocusTest : public NXPauseNodeTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(NXPauseNodeFocusTest, FocusGoesRoundTheMenu) {
    showPanel();
    pause->setVisible(true);
    GxControlButton* const buttons[] = {pause->getButtonResume(), pause->getButtonRestart(), pause->getButtonOptions(),
                                        pause->getButtonExit()};
    EXPECT_EQ(pause->getFocusButton(), buttons[0]);
    for (int step = 0; step < GetParam().steps; ++step) {
        pause->moveFocus(GetParam().forward);
    }
    EXPECT_EQ(pause->getFocusButton(), buttons[GetParam().expected]);
    EXPECT_TRUE(buttons[GetParam().expected]->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(Menu, NXPauseNodeFocusTest,
                         ::testing::Values(FocusCase{"ForwardOnce", true, 1, 1}, FocusCase{"ForwardThrice", true, 3, 3},
                                           FocusCase{"ForwardRound", true, 4, 0}, FocusCase{"BackwardOnce", false, 1, 3},
                                           FocusCase{"BackwardTwice", false, 2, 2}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
