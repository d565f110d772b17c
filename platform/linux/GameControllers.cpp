/*
 * Holds each controller's element values and handlers, and the process-wide list of connected
 * controllers. Host input calls setElementValue, which stores the value and then calls that
 * element's handler with the pressed state derived from it. Connecting and disconnecting change
 * the list and post a notification that carries a shared pointer to the controller.
 */
#include "platform/linux/GameControllers.h"

#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

#include <algorithm>

namespace gx::platform {

namespace {

// Pressed means strictly above this: a value of exactly 0.5 is not pressed, 0.51 is.
constexpr float kPressedThreshold = 0.5f;

int indexOf(GamepadElement element) {
    // The enum's values run from 0 to 9, one per slot of the ten-entry arrays.
    return static_cast<int>(element);
}

}  // namespace

void GameController::setValueChangedHandler(GamepadElement element, ValueChangedHandler handler) {
    handlers_[indexOf(element)] = std::move(handler);
}

void GameController::setElementValue(GamepadElement element, float value) {
    values_[indexOf(element)] = value;
    // The value is stored before the handler runs, so a handler that reads value() or isPressed()
    // sees the new state.
    if (const ValueChangedHandler& handler = handlers_[indexOf(element)]) {
        handler(element, value, isPressed(element));
    }
}

bool GameController::isPressed(GamepadElement element) const {
    return values_[indexOf(element)] > kPressedThreshold;
}

float GameController::value(GamepadElement element) const {
    return values_[indexOf(element)];
}

GameControllers& GameControllers::shared() {
    static GameControllers list;
    return list;
}

GameController* GameControllers::find(int id) const {
    for (const auto& controller : controllers_) {
        if (controller->id() == id) {
            return controller.get();
        }
    }
    return nullptr;
}

GameController* GameControllers::connect(int id) {
    if (GameController* present = find(id)) {
        return present;
    }
    auto controller = std::make_shared<GameController>(id);
    // The controller is listed before the notification is posted, so observers already find it
    // through find().
    controllers_.push_back(controller);
    HostNotificationCenter::defaultCenter().post(HostNotification{kControllerDidConnectNotification, controller, {}});
    return controller.get();
}

void GameControllers::disconnect(int id) {
    auto found = std::find_if(controllers_.begin(), controllers_.end(),
                              [id](const std::shared_ptr<GameController>& controller) { return controller->id() == id; });
    if (found == controllers_.end()) {
        return;
    }
    // The notification keeps the controller alive so observers can still read its last state.
    std::shared_ptr<GameController> controller = *found;
    controllers_.erase(found);
    HostNotificationCenter::defaultCenter().post(HostNotification{kControllerDidDisconnectNotification, controller, {}});
}

}  // namespace gx::platform
