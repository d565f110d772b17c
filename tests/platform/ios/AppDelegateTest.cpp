/*
 * Tests how AppDelegate turns keyboard key codes and game controller elements into pad events,
 * back keys and controller notifications. Both sources feed one pressed state per key code, so an
 * event is sent only when that state changes, and a delegate or controller that goes away releases
 * what it held. Pad events are seen through PadRecorder, back keys through a delegate of the
 * director's keypad dispatcher, and the connection flag through an observer of the game's
 * controller notification. The controller list is shared, so it is cleared before and after each
 * test.
 */
#include "engine/core/GxObject.h"
#include "engine/input/GxKeypadDelegate.h"
#include "engine/input/GxKeypadDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostNotificationNames.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include "engine/core/GxBool.h"
#include "engine/core/GxNotificationCenter.h"
#include "game/ControllerNotification.h"

#include <gtest/gtest.h>

#include <memory>

namespace shell::test {
namespace {

using gx::platform::GameController;
using gx::platform::GameControllers;
using gx::platform::GamepadElement;
using Events = std::vector<std::pair<pad::button, bool>>;

// Counts back-key messages from the director's keypad dispatcher.
class BackKeyCounter : public gx::GxObject, public gx::GxKeypadDelegate {
public:
    void keyBackClicked() override { ++backKeys; }
    int backKeys = 0;
};

// Records the controller notification's flag.
class ControllerFlags : public gx::GxObject {
public:
    // The notification's object is read as a GxBool; the tests below expect true for a connection
    // and false for a disconnection.
    void onNotification(gx::GxObject* object) { flags.push_back(static_cast<gx::GxBool*>(object)->getValue()); }
    std::vector<bool> flags;
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameControllers::shared().clear();
        backKeys = new BackKeyCounter();
        // Registered on shared objects, so TearDown removes them before releasing them, leaving no
        // delegate or observer that points at freed memory.
        gx::GxDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(backKeys);
        flags = new ControllerFlags();
        gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(
            flags, static_cast<gx::SEL_CallFuncO>(&ControllerFlags::onNotification), oruk::kControllerNotification,
            nullptr);
    }

    void TearDown() override {
        gx::GxDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(backKeys);
        backKeys->release();
        gx::GxNotificationCenter::sharedNotificationCenter()->removeObserver(flags, oruk::kControllerNotification);
        flags->release();
        GameControllers::shared().clear();
    }

    // Connects a controller the way the host does: the list posts, the delegate hears it.
    GameController* connectController(int id) {
        GameController* controller = GameControllers::shared().connect(id);
        // The empty notification carries no controller, yet the tests below see both controllers'
        // buttons, so the new controller is found in the shared list it was just added to.
        delegate.controllerDidConnectNotification(gx::platform::HostNotification{});
        return controller;
    }

    void disconnectController(int id) {
        // Keeps a shared reference taken before disconnect so the notification can still carry the
        // controller that the list has already dropped.
        std::shared_ptr<GameController> gone;
        for (const auto& controller : GameControllers::shared().controllers()) {
            if (controller->id() == id) {
                gone = controller;
            }
        }
        GameControllers::shared().disconnect(id);
        delegate.controllerDidDisconnectNotification(
            gx::platform::HostNotification{gx::platform::kControllerDidDisconnectNotification, gone, {}});
    }

    // A null factory: these tests never launch; they only drive keys and controllers.
    AppDelegate delegate{nullptr};
    PadRecorder recorder;
    BackKeyCounter* backKeys = nullptr;
    ControllerFlags* flags = nullptr;
};

TEST_F(AppDelegateTest, KeyCodePairsProduceThePadEventsOfTheKeyMap) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, bool>> keys;
        Events events;
        int backKeys;
    };
    // Repeating a state sends nothing. Return and R send only the press, escape sends a back key
    // and no pad event, and releasing a key that was never pressed sends nothing.
    const Case cases[] = {
        {"left held then released", {{123, true}, {123, true}, {123, false}, {123, false}},
         {{pad::left, true}, {pad::left, false}}, 0},
        {"right", {{124, true}, {124, false}}, {{pad::right, true}, {pad::right, false}}, 0},
        {"down", {{125, true}, {125, false}}, {{pad::down, true}, {pad::down, false}}, 0},
        {"up", {{126, true}, {126, false}}, {{pad::up, true}, {pad::up, false}}, 0},
        {"space jumps", {{49, true}, {49, false}}, {{pad::jump, true}, {pad::jump, false}}, 0},
        {"return validates on press only", {{36, true}, {36, false}}, {{pad::validate, true}}, 0},
        {"R restarts on press only", {{15, true}, {15, false}}, {{pad::restart, true}}, 0},
        {"escape sends one back key", {{53, true}, {53, false}}, {}, 1},
        {"a released key that was never pressed", {{49, false}}, {}, 0},
    };
    // Each case runs on a fresh delegate so no key state carries over; every case ends with its
    // keys released, so destroying the delegate adds no events.
    for (const Case& testCase : cases) {
        AppDelegate fresh(nullptr);
        recorder.events.clear();
        backKeys->backKeys = 0;
        for (const auto& [keyCode, pressed] : testCase.keys) {
            fresh.gxKeyUpdate(keyCode, pressed);
        }
        EXPECT_EQ(recorder.events, testCase.events) << testCase.name;
        EXPECT_EQ(backKeys->backKeys, testCase.backKeys) << testCase.name;
    }
}

TEST_F(AppDelegateTest, KeyCodesOutsideTheMapAreRefusedWithoutEvents) {
    // Key code 0 and dispatch of 12 lie outside the map and return false. gxKeyDispatch returns
    // true for a mapped key even while it is released, and none of these calls sends an event.
    EXPECT_FALSE(delegate.gxKeyUpdate(0, true));
    EXPECT_FALSE(delegate.gxKeyDispatch(12));
    EXPECT_TRUE(delegate.gxKeyDispatch(36)) << "a key of the map whose state is released still counts";
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(delegate.gxKeyUpdate(0, true)) << "the same state again changes nothing";
}

TEST_F(AppDelegateTest, ControllerButtonsFollowTheTablesOfTheGamepad) {
    GameController* controller = connectController(1);

    controller->setElementValue(GamepadElement::buttonA, 1.0f);
    // A value change while the button stays down sends nothing; only the move to 0 sends the
    // release.
    controller->setElementValue(GamepadElement::buttonA, 0.8f);  // analog change while held
    controller->setElementValue(GamepadElement::buttonA, 0.0f);
    EXPECT_EQ(recorder.events, (Events{{pad::jump, true}, {pad::jump, false}}));

    recorder.events.clear();
    controller->setElementValue(GamepadElement::buttonB, 1.0f);
    controller->setElementValue(GamepadElement::buttonB, 0.0f);
    // B, like return, sends only the press.
    EXPECT_EQ(recorder.events, (Events{{pad::validate, true}}));

    recorder.events.clear();
    controller->setElementValue(GamepadElement::buttonX, 1.0f);
    controller->setElementValue(GamepadElement::buttonX, 0.0f);
    EXPECT_TRUE(recorder.events.empty());
    // X, like escape, gives one back key and no pad event.
    EXPECT_EQ(backKeys->backKeys, 1);

    recorder.events.clear();
    controller->setElementValue(GamepadElement::buttonY, 1.0f);
    controller->setElementValue(GamepadElement::directionPadUp, 1.0f);
    controller->setElementValue(GamepadElement::directionPadDown, 1.0f);
    EXPECT_EQ(recorder.events, (Events{{pad::restart, true}, {pad::up, true}, {pad::down, true}}));
}

TEST_F(AppDelegateTest, ShoulderAndDirectionPadShareOneStateForTheirKeyCode) {
    GameController* controller = connectController(1);
    controller->setElementValue(GamepadElement::leftShoulder, 1.0f);
    controller->setElementValue(GamepadElement::directionPadLeft, 1.0f);
    controller->setElementValue(GamepadElement::directionPadLeft, 0.0f);
    controller->setElementValue(GamepadElement::leftShoulder, 0.0f);
    controller->setElementValue(GamepadElement::rightShoulder, 1.0f);
    // The shoulder and the d-pad share left's state. The d-pad's press sends nothing, its release
    // sends the release while the shoulder is still down, and the shoulder's release then sends
    // nothing.
    EXPECT_EQ(recorder.events, (Events{{pad::left, true}, {pad::left, false}, {pad::right, true}}));
}

TEST_F(AppDelegateTest, EveryConnectionReinstallsTheHandlersAndPostsTheControllerState) {
    GameController* first = connectController(1);
    GameController* second = connectController(2);
    first->setElementValue(GamepadElement::buttonA, 1.0f);
    second->setElementValue(GamepadElement::directionPadRight, 1.0f);
    // The second connection did not replace the first controller's handlers: both controllers send
    // events.
    EXPECT_EQ(recorder.events, (Events{{pad::jump, true}, {pad::right, true}}));

    disconnectController(2);
    // Each of the two connections posts true; the disconnection posts false.
    EXPECT_EQ(flags->flags, (std::vector<bool>{true, true, false}));
}

TEST_F(AppDelegateTest, AControllerThatGoesAwayReleasesTheKeysItHeld) {
    GameController* first = connectController(1);
    GameController* second = connectController(2);
    first->setElementValue(GamepadElement::directionPadLeft, 1.0f);
    first->setElementValue(GamepadElement::buttonA, 1.0f);
    second->setElementValue(GamepadElement::leftShoulder, 1.0f);
    recorder.events.clear();

    // The second controller still holds left: only the jump is released.
    disconnectController(1);
    // Controller 2's left shoulder shares the left state, so removing controller 1 releases only
    // jump.
    EXPECT_EQ(recorder.events, (Events{{pad::jump, false}}));

    recorder.events.clear();
    disconnectController(2);
    EXPECT_EQ(recorder.events, (Events{{pad::left, false}}));
    // The keyboard map sees left as already released, so releasing it changes nothing and returns
    // false.
    EXPECT_FALSE(delegate.gxKeyUpdate(123, false)) << "left is released for the key map too";
}

// The game keeps what is held for the heroes still to come, so a key map that goes lets go of the
// keys it holds, in key-code order, and of no other.
TEST_F(AppDelegateTest, AKeyMapThatGoesLetsGoOfTheKeysItHeld) {
    {
        AppDelegate going(nullptr);
        going.gxKeyUpdate(124, true);
        going.gxKeyUpdate(49, true);
        going.gxKeyUpdate(123, true);
        going.gxKeyUpdate(123, false);
        recorder.events.clear();
    }
    // Destroying the delegate released jump (49) before right (124); left had already been
    // released, so it sends nothing.
    EXPECT_EQ(recorder.events, (Events{{pad::jump, false}, {pad::right, false}}));
}

TEST(AppDelegateLaunch, LaunchCreatesTheControllerAndKeepsItsWindow) {
    EAGLView::setUseOffscreenLayers(true);
    CountingApplication::Counts counts;
    // The factory makes the game that the controller runs, counting into counts.
    AppDelegate delegate([&counts] { return std::make_unique<CountingApplication>(counts); });
    EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions());
    ASSERT_NE(delegate.controller(), nullptr);
    EXPECT_EQ(delegate.window(), delegate.controller()->window());
    ASSERT_NE(delegate.window()->rootViewController()->view(), nullptr);
    EXPECT_EQ(EAGLView::sharedEGLView(), delegate.window()->rootViewController()->view());
    EXPECT_EQ(counts.launches, 0) << "the engine starts with the launch notification, not before";
}

}  // namespace
}  // namespace shell::test
