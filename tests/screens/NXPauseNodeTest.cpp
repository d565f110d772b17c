/*
 * Tests the pause panel read from the bundle's pause document. They check its starting faces, what
 * presses of Resume, Restart, Options and Exit do, that each Resume press runs a fresh copy of the
 * stored action, that no face lets the screen behind show through, and how focus cycles the four
 * menu buttons. Every test first calls showPanel, which launches, shows the welcome layer, reads
 * the panel, gives it the user's world and stage and puts it on stage. The face and focus suites
 * reuse this fixture and add a parameter each.
 */
#include "screens/NXPauseNode.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"
#include "game/ProgressStore.h"
#include "screens/NXFinishNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/LevelScreenFixture.h"
#include "tests/screens/SettingsScreensFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

using gx::extension::GxControlButton;
using noxvale::NXPauseNode;

// The bundle's pause panel with the level screen's texts, on stage in a running screen, for the
// current stage.
class NXPauseNodeTest : public SettingsScreensFixture {
protected:
    // Steps run in order: the user's world and stage are set before the user visits the panel, and
    // the panel joins the welcome layer before two frames run. The world is the stage's hundreds,
    // by integer division: 102 gives world 1 and 203 gives world 2.
    void showPanel(int stage = 102) {
        launch();
        noxvale::NXWelcomeLayer* welcome = show<noxvale::NXWelcomeLayer>();
        ASSERT_NE(welcome, nullptr);
        pause = dynamic_cast<NXPauseNode*>(readBundleDocument("pause.gui", "level"));
        ASSERT_NE(pause, nullptr);
        oruk::user& user = oruk::user::sharedUser();
        user.setWorld(stage / 100);
        user.setStage(stage);
        // The first test expects the panel's world and stage to be 1 and 102 after this visit, the
        // values just set on the user.
        user.visit(*pause);
        welcome->addChild(pause);
        // Two frames put the panel on stage before any test looks at it.
        runFrames(2);
    }

    // An action that counts its runs a little after it starts, so a second press comes while it runs.
    static gx::GxAction* countingAction(int& runs) {
        // The callback runs 0.2 s after the action starts, so the tests' 0.5 s wait sees exactly
        // one run per press. It holds runs by reference, so the counter must outlive every run;
        // each test keeps it in its own body and runs all frames there.
        return gx::GxSequence::create(gx::GxDelayTime::create(0.2f),
                                      noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr),
                                      nullptr);
    }

    // Set by showPanel and null until then.
    NXPauseNode* pause = nullptr;
};

// The panel starts hidden on its menu face with the other two faces hidden, and the Resume label
// reads the level screen's text.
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

// Options swaps the menu for the options face and their OK swaps back; Resume must still run its
// action once, 0.2 s into the 0.5 s wait.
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
    // With no stored action the press builds no action, so the press only clicks and the panel
    // stays visible.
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
    // Two distinct copies come from two calls, and neither is the stored action. Both presses land
    // before either copy's 0.2 s delay ends, so a count of 2 shows they ran side by side.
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
    // A target on the stored action would mean it was run in place of a copy.
    EXPECT_EQ(stored->getTarget(), nullptr) << "the stored action itself never ran";
}

// Restart plays the stage from its start, without help, unlike a death which keeps the checkpoint.
TEST_F(NXPauseNodeTest, RestartStartsTheStageFromItsBeginning) {
    // Stage 203 in world 2 with checkpoint 3 set. Restart must reach the loading screen without
    // help, keep stage 203 and leave the checkpoint at 3 until the builder runs, then clear it to
    // 0.
    showPanel(203);
    oruk::user::sharedUser().setCheckpoint(203, 3);
    pause->setVisible(true);
    pressButton(pause->getButtonRestart());
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_FALSE(runningLoading()->helpShown);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 203);
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(203), 3) << "kept until the stage is built";
    // Calling the loading screen's builder by hand builds the stage, which is when the checkpoint
    // drops to 0.
    runningLoading()->builder();
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(203), 0);
}

// Exit from stage 203 must show the stages of world 2 and reset the user's stage to 0.
TEST_F(NXPauseNodeTest, ExitShowsTheStagesOfTheWorld) {
    showPanel(203);
    pause->setVisible(true);
    pressButton(pause->getButtonExit());
    runSeconds(kSceneChangeSeconds);
    EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 2);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 0);
}

// The first panel picture under the node, depth first.
gx::extension::GxScale9Sprite* panelOf(gx::GxNode* node) {
    // Depth first in preorder: the node itself, then each child in order, recursing. It returns
    // null when no scale-9 sprite lies under the node, and a leaf's null children array ends the
    // loop at once.
    if (auto* panel = dynamic_cast<gx::extension::GxScale9Sprite*>(node)) {
        return panel;
    }
    gx::GxArray* children = node->getChildren();
    for (unsigned index = 0; children != nullptr && index < children->count(); ++index) {
        if (auto* panel = panelOf(static_cast<gx::GxNode*>(children->objectAtIndex(index)))) {
            return panel;
        }
    }
    return nullptr;
}

// One face of the panel, picked by a function of the panel; the name labels the test and its
// failure output.
struct FaceCase {
    const char* name;
    std::function<gx::GxNode*(NXPauseNode&)> face;
};

// Lets gtest print the case by its name.
void PrintTo(const FaceCase& example, std::ostream* out) { *out << example.name; }

class NXPauseNodeFaceTest : public NXPauseNodeTest, public ::testing::WithParamInterface<FaceCase> {};

// A paused stage's notices and sprites must not read through the panel: the face shown alone over a
// white screen and then over a black one gives the same pixels inside its panel, clear of the rounded
// border.
TEST_P(NXPauseNodeFaceTest, NothingBehindReadsThroughThePanel) {
    // The inset of 12 keeps the scan off the rounded border's corners. Rows are read as 480 pixels
    // of 4 bytes each, so the surface is taken to be 480 pixels wide.
    constexpr float kBorder = 12.0f;
    constexpr int kRowBytes = 480 * 4;
    showPanel();
    gx::GxNode* screen = pause->getParent();
    // An opaque colour layer is put at the panel's z order and the panel moved one above it, so
    // the layer lies straight under the panel.
    gx::GxLayerColor* behind = gx::GxLayerColor::create();
    behind->setOpacity(255);
    screen->addChild(behind, pause->getZOrder());
    screen->reorderChild(pause, pause->getZOrder() + 1);
    // All three faces are hidden so that only the chosen face draws.
    for (gx::GxNode* face : std::initializer_list<gx::GxNode*>{pause->getNodeMenu(), pause->getNodeOptions(),
                                                               pause->getNodeFinish()}) {
        face->setVisible(false);
    }
    gx::GxNode* face = GetParam().face(*pause);
    face->setVisible(true);
    pause->setVisible(true);
    runSeconds(1.0f);
    gx::extension::GxScale9Sprite* panel = panelOf(face);
    ASSERT_NE(panel, nullptr);
    // The panel's box is in its parent's space; converting its origin to world space gives the
    // pixel position on the surface read below.
    const gx::GxPoint lower = panel->getParent()->convertToWorldSpace(panel->boundingBox().origin);
    const gx::GxSize size = panel->boundingBox().size;

    std::vector<std::vector<std::uint8_t>> frames;
    // One frame over white, then one over black, each read back whole.
    for (const gx::gxColor3B color : {gx::gxColor3B{255, 255, 255}, gx::gxColor3B{0, 0, 0}}) {
        behind->setColor(color);
        runFrames(1);
        frames.push_back(surface.context().readPixels());
    }
    int differing = 0;
    // Scans the panel's box inset by 12 on each side: a panel at y 100 and 120 high covers rows
    // 112 to 207.
    for (int y = static_cast<int>(lower.y + kBorder); y < static_cast<int>(lower.y + size.height - kBorder); ++y) {
        for (int x = static_cast<int>(lower.x + kBorder); x < static_cast<int>(lower.x + size.width - kBorder); ++x) {
            // Byte offset of pixel (x, y): y * 1920 + x * 4, so x 10 and y 2 give 3880.
            const std::size_t at = static_cast<std::size_t>(y * kRowBytes + x * 4);
            // Only the three colour channels are compared, and the break counts each differing
            // pixel once.
            for (std::size_t channel = 0; channel < 3; ++channel) {
                if (frames[0][at + channel] != frames[1][at + channel]) {
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the panel that change with what lies behind it";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, NXPauseNodeFaceTest,
    ::testing::Values(FaceCase{"Menu", [](NXPauseNode& node) { return node.getNodeMenu(); }},
                      FaceCase{"Options", [](NXPauseNode& node) { return node.getNodeOptions(); }},
                      FaceCase{"Finish", [](NXPauseNode& node) { return node.getNodeFinish(); }}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// Whether focus moves forward, how many moves, and which index of the buttons array must hold
// focus after them.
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
    // The array order, Resume, Restart, Options and Exit, is the order the expected indices use.
    GxControlButton* const buttons[] = {pause->getButtonResume(), pause->getButtonRestart(), pause->getButtonOptions(),
                                        pause->getButtonExit()};
    // Focus starts on Resume once the panel is shown.
    EXPECT_EQ(pause->getFocusButton(), buttons[0]);
    for (int step = 0; step < GetParam().steps; ++step) {
        pause->moveFocus(GetParam().forward);
    }
    EXPECT_EQ(pause->getFocusButton(), buttons[GetParam().expected]);
    EXPECT_TRUE(buttons[GetParam().expected]->isHighlighted());
}

// Four forward moves wrap round to Resume; one backward move from Resume reaches Exit, index 3,
// and two reach Options, index 2.
INSTANTIATE_TEST_SUITE_P(Menu, NXPauseNodeFocusTest,
                         ::testing::Values(FocusCase{"ForwardOnce", true, 1, 1}, FocusCase{"ForwardThrice", true, 3, 3},
                                           FocusCase{"ForwardRound", true, 4, 0}, FocusCase{"BackwardOnce", false, 1, 3},
                                           FocusCase{"BackwardTwice", false, 2, 2}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
