#pragma once

#include "game/PadNotification.h"
#include "platform/ios/AppController.h"
#include "platform/linux/HostNotificationCenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The application delegate: it creates the application controller and keeps its window, and turns
// keyboard keys and game-controller buttons, as desktop virtual key codes, into pad events for the
// game's pad observers. Repeated states of a key code are dropped.
class AppDelegate {
public:
    using ApplicationFactory = std::function<std::unique_ptr<gx::GxApplication>()>;

    // The factory makes the game's application object when the controller is created.
    explicit AppDelegate(ApplicationFactory applicationFactory);
    // Lets go of the keys still held.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Takes the pad-observer set, watches controller connections, creates the controller and
    // takes its window. Always true.
    bool applicationDidFinishLaunchingWithOptions();
    // Installs the key-code handlers on every connected controller, then tells the game.
    void controllerDidConnectNotification(const gx::platform::HostNotification& notification);
    // Releases the keys the controller still held, then tells the game.
    void controllerDidDisconnectNotification(const gx::platform::HostNotification& notification);

    // False when the state is the stored one; otherwise stores it and dispatches the key code.
    bool gxKeyUpdate(std::uint32_t keyCode, bool pressed);
    // Acts by the key map; true for the key codes of the map.
    bool gxKeyDispatch(std::uint32_t keyCode);

    AppWindow* window() const { return _window; }
    void setWindow(AppWindow* window) { _window = window; }
    AppController* controller() const { return controller_.get(); }

private:
    std::map<std::uint32_t, bool> _keyStates;
    oruk::commons::notification::pad::observer_set* _notifier = &oruk::commons::notification::pad::observers();
    AppWindow* _window = nullptr;

    ApplicationFactory applicationFactory_;
    // Lives as long as the delegate, which the program keeps for the whole process.
    std::unique_ptr<AppController> controller_;
};
