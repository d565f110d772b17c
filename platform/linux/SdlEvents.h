#pragma once

#include <cstdint>
#include <map>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace gx::platform {

enum class TouchPhase { began, moved, ended, cancelled };

// Where the host's input goes. Touch points are normalised to the window (0 to 1 across, from the
// top-left corner); key codes are desktop virtual key codes.
class HostInputSink {
public:
    virtual ~HostInputSink() = default;
    virtual void touch(TouchPhase phase, std::intptr_t id, float x, float y) = 0;
    virtual void keyChanged(std::uint32_t keyCode, bool pressed) = 0;
    virtual void textInput(const char* utf8) = 0;
    virtual void deleteBackward() = 0;
    // The window's new size, in the window system's coordinates.
    virtual void windowResized(int /*width*/, int /*height*/) {}
};

// Desktop virtual key codes of the keys the game reads.
enum DesktopKeyCode : std::uint32_t {
    kKeyCodeR = 15,
    kKeyCodeReturn = 36,
    kKeyCodeSpace = 49,
    kKeyCodeEscape = 53,
    kKeyCodeLeftArrow = 123,
    kKeyCodeRightArrow = 124,
    kKeyCodeDownArrow = 125,
    kKeyCodeUpArrow = 126,
};

// Starts SDL's video, event and game-controller subsystems for a window, for the rest of the
// process. False, with the reason, when there is no display to open a window on.
bool startWindowSystem(std::string& reason);
// Whether the environment names a display (X11 or Wayland).
bool hostHasDisplay();

// Turns SDL's events into the host's notifications (lifecycle), the controller list (game
// controllers) and calls on the input sink (touches, keys, text).
class SdlEvents {
public:
    explicit SdlEvents(HostInputSink& sink) : sink_(sink) {}
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Handles every queued event; false once the user asked to quit.
    bool pump();
    // One event; false for a quit request.
    bool handle(const SDL_Event& event);

    // While the keyboard is open, typed keys go to text input, not to the key map.
    void setTextInputActive(bool active);
    bool isTextInputActive() const { return textInputActive_; }

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void handleControllerButton(const SDL_Event& event, bool pressed);
    void openController(int deviceIndex);
    void closeController(int instanceId);

    HostInputSink& sink_;
    bool mouseDown_ = false;
    bool textInputActive_ = false;
    std::map<int, _SDL_GameController*> openControllers_;
};

}  // namespace gx::platform
