/*
 * Checks the press, click and focus handling shared by screens, on a test layer shown in a scene
 * named "story": a press plays a click, then runs the action the screen makes for that button.
 * Several tests look at the button's user data, which the code under test leaves null outside a
 * pending press, to see when a press is pending, stopped or done. Others record the audio output
 * to hear the click, watch a button's lifetime across its press, walk the focus cycle, and call
 * the function action directly.
 */
#include "screens/NXNodeBase.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXScene.h"
#include "screens/NXSceneManager.h"
#include "tests/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace screens_test {
namespace {

// Louder than the recorder's dither: a sound.
constexpr int kAudible = 1000;

// Shows the "story" scene and returns its test layer, or null when the scene does not show, so
// each test can assert before use.
class NXNodeBaseTest : public ScreenTest {
protected:
    TestLayer* showStory() {
        noxvale::NXScene* scene = showScene("story");
        return scene != nullptr ? layerOf(scene) : nullptr;
    }

    // Sends the press event straight to the button, taking the same path a finished touch takes.
    static void press(gx::extension::GxControlButton* button) {
        button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
    }
};

// A press plays the click, and 0.1 s later the scene change puts the next screen up.
TEST_F(NXNodeBaseTest, APressClicksThenTheNextSceneReplacesTheScreen) {
    // Records the audio output so the click can be measured at the end.
    launchRecording();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    gx::GxScene* story = runningScene();
    // The layer's action for this press replaces the scene with the next screen; it runs only once
    // the click step is done.
    layer->pressAction = [](gx::extension::GxControlButton*) {
        return noxvale::NXSceneManager<NextLayer>::replaceSceneAction();
    };
    press(layer->buttonFirst);
    runFrames(3);
    EXPECT_EQ(runningScene(), story) << "the change waits 0.1 s";
    runFrames(5);
    ASSERT_NE(runningScene(), story);
    // The new scene's first child must be the next screen's layer.
    gx::GxArray* children = runningScene()->getChildren();
    ASSERT_EQ(children->count(), 2u);
    EXPECT_NE(dynamic_cast<NextLayer*>(children->objectAtIndex(0)), nullptr);
    runFrames(10);
    // Ten more frames let the click be fully recorded before the peak is measured against
    // kAudible.
    const soundkit_test::Recording heard = finishRecording();
    ASSERT_GT(heard.frames(), 0u);
    EXPECT_GT(heard.peak(), kAudible) << "the click was heard";
}

// With the click off, no button is left pending straight after the press and the recording stays
// at or below kAudible, while the action is still made once.
TEST_F(NXNodeBaseTest, WithTheClickOffAPressIsSilent) {
    launchRecording();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    layer->setClickSoundEnabled(false);
    press(layer->buttonFirst);
    EXPECT_EQ(layer->buttonFirst->getUserData(), nullptr);
    runFrames(20);
    EXPECT_EQ(layer->pressActionsMade, 1);
    const soundkit_test::Recording heard = finishRecording();
    EXPECT_LE(heard.peak(), kAudible);
}

// A second press before the click step is ignored: its action is not even made.
TEST_F(NXNodeBaseTest, ASecondPressBeforeTheClickIsIgnored) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    int runs = 0;
    // Each made action increments runs when it executes, so runs counts the presses that actually
    // ran.
    layer->pressAction = [&runs](gx::extension::GxControlButton*) {
        return noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr);
    };
    press(layer->buttonFirst);
    // A second press in the same frame finds the first still pending and makes no second action.
    press(layer->buttonFirst);
    EXPECT_EQ(layer->pressActionsMade, 1);
    runFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(layer->buttonFirst->getUserData(), nullptr) << "cleared by the click step";
    press(layer->buttonFirst);
    runFrames(2);
    EXPECT_EQ(runs, 2) << "pressable again after its click";
}

// A press whose sequence is stopped before its first step leaves the button pressable.
TEST_F(NXNodeBaseTest, APressStoppedBeforeItsClickLeavesTheButtonPressable) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    press(layer->buttonFirst);
    // Stopping the layer's actions before any frame runs drops the whole press sequence; the
    // button must still be free afterwards.
    layer->stopAllActions();
    runFrames(2);
    EXPECT_EQ(layer->buttonFirst->getUserData(), nullptr);
    press(layer->buttonFirst);
    EXPECT_EQ(layer->pressActionsMade, 2) << "the second press is taken";
}

// A button removed by its screen between the press and the next frame lives until its press has run.
TEST_F(NXNodeBaseTest, APressedButtonLivesUntilItsPressRan) {
    // Sets the flag in its destructor so the test can see when the button is really freed.
    class WatchedButton : public gx::extension::GxControlButton {
    public:
        explicit WatchedButton(bool& gone) : gone_(gone) {}
        ~WatchedButton() override { gone_ = true; }

    private:
        bool& gone_;
    };
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    bool gone = false;
    auto* button = new WatchedButton(gone);
    ASSERT_TRUE(button->init());
    // A panel off stage: nothing but the panel holds the button.
    gx::GxNode* panel = gx::GxNode::create();
    panel->addChild(button);
    // Drops the reference made by new, leaving the panel as the only holder besides whatever the
    // press takes.
    button->release();
    // The press goes to the layer's handler directly, since the button is not on stage and has no
    // connected target.
    layer->handlePressButton(button, noxvale::NXNodeBase::kPressControlEvent);
    // Removing the button from its panel would free it at once if nothing else held it.
    panel->removeChild(button, true);
    EXPECT_FALSE(gone) << "held by its press";
    runFrames(3);
    EXPECT_EQ(layer->pressActionsMade, 1);
    EXPECT_TRUE(gone) << "let go once the press has run";
}

// A button the screen has no action for still clicks, and nothing breaks.
TEST_F(NXNodeBaseTest, APressWithoutActionOnlyClicks) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    // Event 1 is not the press event, so no action is made for it.
    layer->buttonFirst->sendActionsForControlEvents(1);
    EXPECT_EQ(layer->pressActionsMade, 0) << "buttons answer touch up inside only, whatever the document connects";
    press(layer->buttonFirst);
    runFrames(2);
    EXPECT_EQ(layer->pressActionsMade, 1);
    EXPECT_EQ(layer->buttonFirst->getUserData(), nullptr);
    press(layer->buttonFirst);
    runFrames(2);
    EXPECT_EQ(layer->pressActionsMade, 2);
}

// A screen that hands out one stored action for every press: each press runs its own copy.
TEST_F(NXNodeBaseTest, AStoredPressActionRunsOncePerPress) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    layer->setClickSoundEnabled(false);
    int runs = 0;
    // The stored sequence is retained here so it outlives each press and is released only at the
    // end; both presses must run it, giving two runs.
    gx::GxAction* stored =
        gx::GxSequence::create(gx::GxDelayTime::create(0.1f),
                               noxvale::createCallFuncAction([&runs](gx::GxObject*) { ++runs; }, nullptr), nullptr);
    stored->retain();
    layer->pressAction = [stored](gx::extension::GxControlButton*) { return stored; };
    press(layer->buttonFirst);
    runFrames(2);
    press(layer->buttonFirst);
    runFrames(20);
    EXPECT_EQ(runs, 2);
    stored->release();
}

// The focus follows the screen's cycle and passes over disabled buttons.
TEST_F(NXNodeBaseTest, FocusMovesThroughTheCyclePassingDisabledButtons) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    // Each step names the expected button as a pointer to a TestLayer member, read with ->* on the
    // layer.
    struct Step {
        bool forward;
        gx::extension::GxControlButton* TestLayer::*expected;
    };
    // Forward the focus goes third, first, second, wrapping after the third; backward it returns
    // first, then third.
    const Step cycle[] = {{true, &TestLayer::buttonThird},
                          {true, &TestLayer::buttonFirst},
                          {true, &TestLayer::buttonSecond},
                          {false, &TestLayer::buttonFirst},
                          {false, &TestLayer::buttonThird}};
    for (const Step& step : cycle) {
        layer->moveFocus(step.forward);
        EXPECT_EQ(layer->getFocusButton(), layer->*step.expected);
        EXPECT_TRUE((layer->*step.expected)->isHighlighted());
    }
    EXPECT_FALSE(layer->buttonFirst->isHighlighted());
    EXPECT_FALSE(layer->buttonSecond->isHighlighted());

    // With the first disabled, forward from third skips to second and backward from second skips
    // back to third; with both first and second disabled, neither direction finds another button
    // and the focus stays on third.
    layer->buttonFirst->setEnabled(false);
    layer->moveFocus(true);
    EXPECT_EQ(layer->getFocusButton(), layer->buttonSecond) << "the disabled first button is passed over";
    layer->moveFocus(false);
    EXPECT_EQ(layer->getFocusButton(), layer->buttonThird);
    layer->buttonSecond->setEnabled(false);
    layer->moveFocus(true);
    layer->moveFocus(false);
    EXPECT_EQ(layer->getFocusButton(), layer->buttonThird) << "no other enabled button: the focus stays";
}

TEST_F(NXNodeBaseTest, ValidatePressesTheFocusedButtonOnlyWhenEnabled) {
    launch();
    TestLayer* layer = showStory();
    ASSERT_NE(layer, nullptr);
    // The focused button at the start is the second, so disabling it stops the next validate from
    // making any action.
    layer->pressFocusButton();
    EXPECT_EQ(layer->pressActionsMade, 1);
    runFrames(2);
    layer->buttonSecond->setEnabled(false);
    layer->pressFocusButton();
    runFrames(2);
    EXPECT_EQ(layer->pressActionsMade, 1);
}

// A plain panel has no focus button and moving the focus leaves it null; it still finds its scene
// and its index among the layer's children.
TEST_F(NXNodeBaseTest, ANodeThatIsNoFocusHandlerNeverHighlights) {
    launch();
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    TestPanel* panel = layerOf(scene)->nodePanel;
    EXPECT_EQ(panel->getFocusButton(), nullptr);
    panel->moveFocus(true);
    EXPECT_EQ(panel->getFocusButton(), nullptr);
    EXPECT_EQ(panel->getScene(), scene);
    EXPECT_EQ(noxvale::getChildIndex(panel), 5) << "after the three buttons and two labels";
    // A null node has no index and gives -1.
    EXPECT_EQ(noxvale::getChildIndex(nullptr), -1);
}

// The action passes its target to its function; with the function emptied, calling it throws
// std::bad_function_call as an empty std::function does.
TEST(NXFunctionalActionTest, CallsItsFunctionWithItsTargetAndRefusesAnEmptyOne) {
    auto* action = new noxvale::NXFunctionalAction();
    gx::GxObject* seen = nullptr;
    gx::GxObject target;
    action->setFunction([&seen](gx::GxObject* object) { seen = object; });
    action->setTarget(&target);
    action->execute();
    EXPECT_EQ(seen, &target);
    action->setFunction(nullptr);
    EXPECT_THROW(action->execute(), std::bad_function_call);
    action->release();
}

}  // namespace
}  // namespace screens_test
