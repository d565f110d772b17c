/*
 * Drives a virtual SDL game controller through the shell's SDL event pump and checks the pad
 * events that the delegate's key map makes of its buttons, including the release of a button still
 * held when the controller is removed. The test starts SDL's controller and event subsystems,
 * clears the shared controller list and launches the delegate on offscreen layers. It then
 * attaches a virtual joystick and pumps events after each change. Last, it compares what the
 * recorder collected and what the controller list holds.
 */
#include "platform/ios/AppDelegate.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/SdlEvents.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace shell::test {
namespace {

using Events = std::vector<std::pair<pad::button, bool>>;

// Input that goes nowhere: only the controllers matter here.
class IgnoredInput : public gx::platform::HostInputSink {
public:
    // Every host input is dropped, so only controller events can reach the recorder.
    void touch(gx::platform::TouchPhase, std::intptr_t, float, float) override {}
    void keyChanged(std::uint32_t, bool) override {}
    void textInput(const char*) override {}
    void deleteBackward() override {}
};

// A game controller plugged in through SDL's virtual joysticks: SDL's own events carry its
// connection, buttons and removal to the delegate's key map.
TEST(ControllerRoad, AVirtualControllerPlaysThroughSdlAndReleasesItsButtonWhenUnplugged) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    gx::platform::GameControllers::shared().clear();
    EAGLView::setUseOffscreenLayers(true);
    CountingApplication::Counts counts;
    AppDelegate delegate([&counts] { return std::make_unique<CountingApplication>(counts); });
    delegate.applicationDidFinishLaunchingWithOptions();
    IgnoredInput input;
    PadRecorder recorder;
    {
        // Created inside the block so that it is destroyed before SDL's subsystems are shut down
        // at the end of the test.
        gx::platform::SdlEvents events(input);

        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // SDL numbers the d-pad's right as 14, so the pad gets buttons 0 to 14, which includes A
        // (0) and DPAD_LEFT (13).
        description.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        // One bit for each of those buttons: (1 << 15) - 1 is 0x7FFF, marking buttons 0 to 14 as
        // present.
        description.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
        description.name = "test pad";
        const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // The pump has to run before the controller is registered in the shared list; attaching
        // alone is not enough.
        events.pump();
        ASSERT_EQ(gx::platform::GameControllers::shared().controllers().size(), 1u);

        // Each change is pumped on its own, so the recorder sees each press and release as a
        // separate event in order.
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        events.pump();
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
        events.pump();
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
        events.pump();
        EXPECT_EQ(recorder.events, (Events{{pad::jump, true}, {pad::left, true}, {pad::left, false}}));

        // Unplugged with A still held.
        recorder.events.clear();
        // A is still pressed here. Closing the handle and detaching the device makes SDL report a
        // removal, and the next pump must release A as a jump-up.
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(deviceIndex);
        events.pump();
        EXPECT_EQ(recorder.events, (Events{{pad::jump, false}}));
        EXPECT_TRUE(gx::platform::GameControllers::shared().controllers().empty());
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace shell::test
