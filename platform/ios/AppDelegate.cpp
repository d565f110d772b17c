/*
 * Translates game-controller elements into key codes and key codes into the game's pad
 * notifications. Connection notifications install element handlers on every connected controller
 * that feed gxKeyUpdate. gxKeyUpdate keeps one pressed flag per key code and forwards only changes
 * to gxKeyDispatch. A disconnection releases what the departed controller held, unless another
 * controller still holds the same key code. The delegate also creates the application controller
 * and takes its window.
 */
#include "platform/ios/AppDelegate.h"

#include "engine/input/GxKeypadDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "game/ControllerNotification.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/SdlEvents.h"

#include <memory>
#include <utility>

namespace {

namespace pad = oruk::commons::notification::pad;
using gx::platform::GameController;
using gx::platform::GamepadElement;

// Key codes fed by the elements of a controller's standard gamepad profile.
constexpr std::pair<GamepadElement, std::uint32_t> kElementKeyCodes[] = {
    {GamepadElement::leftShoulder, gx::platform::kKeyCodeLeftArrow},
    {GamepadElement::rightShoulder, gx::platform::kKeyCodeRightArrow},
    {GamepadElement::directionPadLeft, gx::platform::kKeyCodeLeftArrow},
    {GamepadElement::directionPadRight, gx::platform::kKeyCodeRightArrow},
    {GamepadElement::directionPadUp, gx::platform::kKeyCodeUpArrow},
    {GamepadElement::directionPadDown, gx::platform::kKeyCodeDownArrow},
    {GamepadElement::buttonA, gx::platform::kKeyCodeSpace},
    {GamepadElement::buttonX, gx::platform::kKeyCodeEscape},
    {GamepadElement::buttonB, gx::platform::kKeyCodeReturn},
    {GamepadElement::buttonY, gx::platform::kKeyCodeR},
};

// Whether any element of the controller that feeds the key code is held.
bool holdsKeyCode(const GameController& controller, std::uint32_t keyCode) {
    // A key code can come from several elements (the shoulders and the direction pad both feed the
    // arrows), so every matching element is checked.
    for (const auto& [element, elementKeyCode] : kElementKeyCodes) {
        if (elementKeyCode == keyCode && controller.isPressed(element)) {
            return true;
        }
    }
    return false;
}

}  // namespace

AppDelegate::AppDelegate(ApplicationFactory applicationFactory) : applicationFactory_(std::move(applicationFactory)) {}

AppDelegate::~AppDelegate() {
    // Stops controller notifications first, so no handlers are installed again during teardown.
    gx::platform::HostNotificationCenter::defaultCenter().removeObserver(this);
    // The controllers outlive the delegate: their handlers must not call into it any more.
    for (const auto& controller : gx::platform::GameControllers::shared().controllers()) {
        for (const auto& [element, keyCode] : kElementKeyCodes) {
            // A null handler clears the one installed for that element.
            controller->setValueChangedHandler(element, nullptr);
        }
    }
    // The game keeps what is held for the heroes still to come: the keys of a key map that goes are
    // let go, as those of a controller that goes are.
    for (const auto& [keyCode, pressed] : _keyStates) {
        if (pressed) {
            // gxKeyUpdate assigns to an existing entry, which keeps this iteration valid, and the
            // release is dispatched to the pad observers.
            gxKeyUpdate(keyCode, false);
        }
    }
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions() {
    _notifier = &pad::observers();
    gx::platform::HostNotificationCenter& center = gx::platform::HostNotificationCenter::defaultCenter();
    center.addObserver(this, gx::platform::kControllerDidConnectNotification,
                       [this](const gx::platform::HostNotification& note) { controllerDidConnectNotification(note); });
    center.addObserver(this, gx::platform::kControllerDidDisconnectNotification,
                       [this](const gx::platform::HostNotification& note) { controllerDidDisconnectNotification(note); });
    // Creating the controller registers its lifecycle observers, and asking for its window creates
    // the window.
    controller_ = std::make_unique<AppController>(applicationFactory_());
    setWindow(controller_->window());
    return true;
}

void AppDelegate::controllerDidConnectNotification(const gx::platform::HostNotification&) {
    for (const auto& controller : gx::platform::GameControllers::shared().controllers()) {
        for (const auto& [element, keyCode] : kElementKeyCodes) {
            const std::uint32_t code = keyCode;
            // Each connection reinstalls handlers on all controllers, replacing earlier ones.
            // State is kept per key code, not per element, so a shoulder and the direction pad
            // share the left arrow.
            controller->setValueChangedHandler(element,
                                               [this, code](GamepadElement, float, bool pressed) { gxKeyUpdate(code, pressed); });
        }
    }
    oruk::postControllerNotification(true);
}

void AppDelegate::controllerDidDisconnectNotification(const gx::platform::HostNotification& notification) {
    // A key held on the controller that went away would otherwise stay pressed for good; another
    // connected controller that holds the same key code keeps it pressed.
    if (const auto* gone = std::any_cast<std::shared_ptr<GameController>>(&notification.object)) {
        for (const auto& [element, keyCode] : kElementKeyCodes) {
            // Only elements held by the departing controller need releasing.
            if (!(*gone)->isPressed(element)) {
                continue;
            }
            bool heldElsewhere = false;
            for (const auto& other : gx::platform::GameControllers::shared().controllers()) {
                // The departing controller may still be in the list, so it is skipped by identity.
                // If it held both the left shoulder and direction-pad left, the second release is
                // a repeat and gxKeyUpdate drops it.
                heldElsewhere = heldElsewhere || (other != *gone && holdsKeyCode(*other, keyCode));
            }
            if (!heldElsewhere) {
                gxKeyUpdate(keyCode, false);
            }
        }
    }
    oruk::postControllerNotification(false);
}

bool AppDelegate::gxKeyUpdate(std::uint32_t keyCode, bool pressed) {
    const auto found = _keyStates.find(keyCode);
    // A missing entry counts as released, so a first release of an unseen key code returns false
    // and dispatches nothing.
    const bool current = found != _keyStates.end() && found->second;
    if (pressed == current) {
        return false;
    }
    _keyStates[keyCode] = pressed;
    return gxKeyDispatch(keyCode);
}

bool AppDelegate::gxKeyDispatch(std::uint32_t keyCode) {
    // gxKeyUpdate has already stored the state, so the lookup finds it; a direct call with an
    // unknown code inserts false.
    const bool pressed = _keyStates[keyCode];
    switch (keyCode) {
    case gx::platform::kKeyCodeLeftArrow:
        pad::notify(*_notifier, pad::left, pressed);
        return true;
    case gx::platform::kKeyCodeRightArrow:
        pad::notify(*_notifier, pad::right, pressed);
        return true;
    case gx::platform::kKeyCodeDownArrow:
        pad::notify(*_notifier, pad::down, pressed);
        return true;
    case gx::platform::kKeyCodeUpArrow:
        pad::notify(*_notifier, pad::up, pressed);
        return true;
    case gx::platform::kKeyCodeSpace:
        pad::notify(*_notifier, pad::jump, pressed);
        return true;
    case gx::platform::kKeyCodeReturn:
        // Validate, restart and back act on press only, while the arrows and jump send both press
        // and release.
        if (pressed) {
            pad::notify(*_notifier, pad::validate, true);
        }
        return true;
    case gx::platform::kKeyCodeR:
        if (pressed) {
            pad::notify(*_notifier, pad::restart, true);
        }
        return true;
    case gx::platform::kKeyCodeEscape:
        if (pressed) {
            // Escape goes to the keypad dispatcher as the back key rather than to the pad
            // observers.
            gx::GxDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(gx::kKeypadBackKey);
        }
        return true;
    default:
        // gxKeyUpdate still stores the state of an unmapped code before this returns false.
        return false;
    }
}
