#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace gx::platform {

// The elements of a controller's standard gamepad profile that the game uses.
enum class GamepadElement : int {
    leftShoulder,
    rightShoulder,
    directionPadLeft,
    directionPadRight,
    directionPadUp,
    directionPadDown,
    buttonA,
    buttonB,
    buttonX,
    buttonY,
};
constexpr int kGamepadElementCount = 10;

// One connected game controller. The host's input sets element values; a value-changed handler
// set on an element hears every change.
class GameController {
public:
    // Called with the element, its analog value (0 to 1) and whether it counts as pressed.
    using ValueChangedHandler = std::function<void(GamepadElement element, float value, bool pressed)>;

    explicit GameController(int id) : id_(id) {}

    int id() const { return id_; }
    // Replaces any handler set before on the element.
    void setValueChangedHandler(GamepadElement element, ValueChangedHandler handler);
    // A new value from the host; the element counts as pressed above half-way.
    void setElementValue(GamepadElement element, float value);
    bool isPressed(GamepadElement element) const;
    float value(GamepadElement element) const;

private:
    int id_;
    std::array<float, kGamepadElementCount> values_{};
    std::array<ValueChangedHandler, kGamepadElementCount> handlers_{};
};

// The list of connected controllers. Connecting and disconnecting post the host's controller
// notifications with the controller as object.
class GameControllers {
public:
    static GameControllers& shared();

    const std::vector<std::shared_ptr<GameController>>& controllers() const { return controllers_; }
    GameController* find(int id) const;
    // A controller already connected under the id is returned as it is, without a notification.
    GameController* connect(int id);
    void disconnect(int id);
    // Forgets every controller without notifications (between tests).
    void clear() { controllers_.clear(); }

private:
    std::vector<std::shared_ptr<GameController>> controllers_;
};

}  // namespace gx::platform
