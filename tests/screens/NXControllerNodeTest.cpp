/*
 * Tests the on-screen pad read from the bundle's controller.gui, set alone in a fresh scene that
 * has run two frames before each test. The table-driven test plays touches, controller
 * notifications and hide/show steps one frame apart, then compares the pad button events the
 * recorder heard, in order, with the expected pairs. The other tests check that the three buttons
 * start hidden, disabled and unlit, that a touched button shows and lights, that keys light the
 * same buttons, and that the pad refuses to show while a controller is connected.
 */
#include "screens/NXControllerNode.h"

#include "engine/scene/GxScene.h"
#include "engine/ui/GxControlButton.h"
#include "game/ControllerNotification.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXWalkControllerNode.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using gx::extension::GxControlButton;
using noxvale::NXControllerNode;

// Where the bundle's pad puts its buttons, in the view's points from the top left.
struct ViewPoint {
    float x;
    float y;
};
constexpr ViewPoint kLeft{48, 272};
constexpr ViewPoint kRight{112, 272};
constexpr ViewPoint kJump{432, 272};
// Four points right of and four up from kJump, still on the jump button: JumpHeldStillThenLifted
// expects a single press and release across the nudge.
constexpr ViewPoint kJumpNudged{436, 268};
// A point on no button: the cases that begin or slide here expect no press at it.
constexpr ViewPoint kNowhere{240, 160};

// The bundle's on-screen pad alone in a running scene.
class NXControllerNodeTest : public FrontScreenFixture {
protected:
    void SetUp() override {
        FrontScreenFixture::SetUp();
        launch();
        // dynamic_cast gives null when the document's root is not an NXControllerNode, and the
        // assertion then ends SetUp before the scene is built.
        controller = dynamic_cast<NXControllerNode*>(readBundleDocument("controller.gui"));
        ASSERT_NE(controller, nullptr);
        gx::GxScene* scene = gx::GxScene::create();
        scene->addChild(controller);
        gx::GxDirector::sharedDirector()->replaceScene(scene);
        // Tests only start after the new scene has run, so the pad is on stage when the first
        // touch arrives.
        runFrames(2);
    }

    // The walk buttons hang off the walk node, not the controller; the first test asserts that
    // node exists before using these helpers.
    GxControlButton* left() { return controller->getNodeWalk()->getButtonLeft(); }
    GxControlButton* right() { return controller->getNodeWalk()->getButtonRight(); }

    NXControllerNode* controller = nullptr;
    // Collects the pad button events the test sends, as (button, pressed) pairs, compared against
    // TouchCase::heard.
    PadRecorder recorder;
};

TEST_F(NXControllerNodeTest, MapsItsThreeButtonsHiddenAndNeverPressable) {
    ASSERT_NE(controller->getNodeWalk(), nullptr);
    for (GxControlButton* button : {controller->getButtonJump(), left(), right()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(button->isHighlighted());
    }
    EXPECT_TRUE(controller->isVisible());
}

// One step of a touch sequence: a finger on the view, a game controller coming or going, or the pad
// hidden and shown again as the pause and finish panels do.
struct Step {
    // Only touch steps read phase, id and at; the other kinds ignore them.
    enum Kind { touch, connect, disconnect, hide, show } kind;
    TouchPhase phase;
    long id;
    ViewPoint at;
};

Step began(long id, ViewPoint at) { return {Step::touch, TouchPhase::began, id, at}; }
Step moved(long id, ViewPoint at) { return {Step::touch, TouchPhase::moved, id, at}; }
Step ended(long id, ViewPoint at) { return {Step::touch, TouchPhase::ended, id, at}; }
Step cancelled(long id, ViewPoint at) { return {Step::touch, TouchPhase::cancelled, id, at}; }
// Non-touch steps fill the touch fields with began, id 0 and the zero point, none of which the
// runner reads.
Step connect() { return {Step::connect, TouchPhase::began, 0, {}}; }
Step disconnect() { return {Step::disconnect, TouchPhase::began, 0, {}}; }
Step hide() { return {Step::hide, TouchPhase::began, 0, {}}; }
Step show() { return {Step::show, TouchPhase::began, 0, {}}; }

using Heard = std::vector<std::pair<unsigned, bool>>;

struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    Heard heard;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const TouchCase& example, std::ostream* out) { *out << example.name; }

class NXControllerNodeTouchTest : public NXControllerNodeTest, public ::testing::WithParamInterface<TouchCase> {};

// The mouse is finger 1; a real finger has another id. Each step runs in a frame of its own.
TEST_P(NXControllerNodeTouchTest, SendsPadButtonsAsTheFingersGo) {
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::touch:
                touchView(step.phase, step.id, step.at.x, step.at.y);
                break;
            case Step::connect:
            case Step::disconnect:
                // connect posts true and disconnect false; the pad reacts to the notification, not
                // to a real device.
                oruk::postControllerNotification(step.kind == Step::connect);
                break;
            case Step::hide:
            case Step::show:
                // Hide and show go through setVisible, as the pause and finish panels would, and
                // the pad must keep a held touch's release working across them.
                controller->setVisible(step.kind == Step::show);
                break;
        }
        runFrames(1);
    }
    // The whole ordered sequence must match, so a missing release or a second press from another
    // finger fails the case.
    EXPECT_EQ(recorder.heard, GetParam().heard);
}

const pad::button J = pad::jump;
const pad::button L = pad::left;
const pad::button R = pad::right;

// For example TwoFingersOnOneButtonReleaseEach expects L down twice and up twice, one pair per
// finger, while AControllerComingWhileHeldStillLetsTheEndRelease expects the end to release L but
// the slide to kRight to send no R.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NXControllerNodeTouchTest,
    ::testing::Values(
        TouchCase{"JumpHeldStillThenLifted",
                  {began(1, kJump), moved(1, kJumpNudged), moved(1, kJump), ended(1, kJump)},
                  {{J, true}, {J, false}}},
        TouchCase{"SlideFromLeftToRight",
                  {began(1, kLeft), moved(1, kRight), ended(1, kRight)},
                  {{L, true}, {L, false}, {R, true}, {R, false}}},
        TouchCase{"BeganOutsideThenSlidIntoLeft",
                  {began(1, kNowhere), moved(1, kLeft), ended(1, kLeft)},
                  {{L, true}, {L, false}}},
        TouchCase{"SlidOffEveryButton", {began(1, kRight), moved(1, kNowhere), ended(1, kNowhere)},
                  {{R, true}, {R, false}}},
        TouchCase{"CancelReleases", {began(1, kJump), cancelled(1, kJump)}, {{J, true}, {J, false}}},
        TouchCase{"TwoFingersOnOneButtonReleaseEach",
                  {began(1, kLeft), began(105, kLeft), ended(1, kLeft), ended(105, kLeft)},
                  {{L, true}, {L, true}, {L, false}, {L, false}}},
        TouchCase{"WalkAndJumpWithTwoFingers",
                  {began(105, kRight), began(106, kJump), ended(106, kJump), ended(105, kRight)},
                  {{R, true}, {J, true}, {J, false}, {R, false}}},
        TouchCase{"WithAControllerTouchesSendNothing",
                  {connect(), began(1, kJump), moved(1, kLeft), ended(1, kLeft), disconnect()},
                  {}},
        TouchCase{"AControllerComingWhileHeldStillLetsTheEndRelease",
                  {began(1, kLeft), connect(), moved(1, kRight), ended(1, kRight), disconnect()},
                  {{L, true}, {L, false}}},
        TouchCase{"AControllerComingWhileHeldStillLetsTheCancelRelease",
                  {began(105, kJump), connect(), cancelled(105, kJump), disconnect()},
                  {{J, true}, {J, false}}},
        TouchCase{"TouchesWorkAgainOnceTheControllerWent",
                  {connect(), disconnect(), began(1, kJump), ended(1, kJump)},
                  {{J, true}, {J, false}}},
        TouchCase{"HiddenTouchesBeginAndMoveNothing",
                  {hide(), began(1, kJump), moved(1, kLeft), ended(1, kLeft), show()},
                  {}},
        TouchCase{"HiddenWhileHeldTheTouchOnlyLetsGo",
                  {began(1, kLeft), hide(), moved(1, kRight), ended(1, kRight), show()},
                  {{L, true}, {L, false}}},
        TouchCase{"HiddenWhileHeldTheCancelLetsGo",
                  {began(105, kJump), hide(), cancelled(105, kJump), show()},
                  {{J, true}, {J, false}}},
        TouchCase{"TouchesWorkAgainOnceShown",
                  {hide(), show(), began(1, kRight), ended(1, kRight)},
                  {{R, true}, {R, false}}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// A touched button shows, lights while held and stays shown; the others stay hidden.
TEST_F(NXControllerNodeTest, ATouchedButtonShowsAndLightsWhileHeld) {
    touchView(TouchPhase::began, 1, kJump.x, kJump.y);
    runFrames(1);
    EXPECT_TRUE(controller->getButtonJump()->isVisible());
    EXPECT_TRUE(controller->getButtonJump()->isHighlighted());
    EXPECT_FALSE(left()->isVisible());
    touchView(TouchPhase::ended, 1, kJump.x, kJump.y);
    runFrames(1);
    EXPECT_TRUE(controller->getButtonJump()->isVisible());
    EXPECT_FALSE(controller->getButtonJump()->isHighlighted());
    // Touching shows and lights the button but never enables it: the pad handles the touch itself.
    EXPECT_FALSE(controller->getButtonJump()->isEnabled());
}

// Keys and game controllers light the same buttons, with no touch at all.
TEST_F(NXControllerNodeTest, PadButtonsFromKeysLightTheButtons) {
    // By the time press returns the key is already up, so the button has been shown but is no
    // longer lit.
    press(pad::left, Input::keys);
    EXPECT_TRUE(left()->isVisible());
    EXPECT_FALSE(left()->isHighlighted()) << "released by the end of the press";
    // Holding the arrow down across a frame lights the button; letting it go in the next frame
    // unlights it.
    keys->gxKeyUpdate(gx::platform::kKeyCodeRightArrow, true);
    runFrames(1);
    EXPECT_TRUE(right()->isHighlighted());
    keys->gxKeyUpdate(gx::platform::kKeyCodeRightArrow, false);
    runFrames(1);
    EXPECT_FALSE(right()->isHighlighted());
    // A button no key or touch has reached stays hidden.
    EXPECT_FALSE(controller->getButtonJump()->isVisible());
}

TEST_F(NXControllerNodeTest, StaysHiddenWhileAControllerIsConnected) {
    oruk::postControllerNotification(true);
    // No frame runs between the notification and this call, so the connected state must already be
    // in force when setVisible(true) is refused.
    controller->setVisible(true);
    EXPECT_FALSE(controller->isVisible());
    oruk::postControllerNotification(false);
    // Once the disconnection is posted, the same call is honoured.
    controller->setVisible(true);
    EXPECT_TRUE(controller->isVisible());
}

}  // namespace
}  // namespace screens_test
