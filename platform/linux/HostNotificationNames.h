#pragma once

namespace gx::platform {

// Names of the host's notifications, as the shell's classes observe them.

// Application lifecycle.
constexpr const char* kApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
constexpr const char* kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
constexpr const char* kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
constexpr const char* kApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
constexpr const char* kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

// Soft keyboard; the user information is a KeyboardNotificationInfo.
constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";

// Game controllers; the object is the controller (std::shared_ptr<GameController>).
constexpr const char* kControllerDidConnectNotification = "GCControllerDidConnectNotification";
constexpr const char* kControllerDidDisconnectNotification = "GCControllerDidDisconnectNotification";

// A rectangle in the host's screen coordinates (points, top-left origin).
struct HostRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// What a keyboard notification tells: the keyboard's frames before and after its animation.
struct KeyboardNotificationInfo {
    HostRect beginFrame;
    HostRect endFrame;
    double animationDuration = 0.0;
};

}  // namespace gx::platform
