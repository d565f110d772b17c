/*
 * Connects SDL to the engine. startWindowSystem picks a video driver and starts SDL. SdlEvents
 * drains SDL's queue on each pump and turns events into host notifications, calls on its sink
 * (touches, keys, text, resizes) and game-controller element values. The left mouse button acts as
 * one touch with a fixed id while it is held, touch fingers get ids moved past it, and controllers
 * are kept by instance id in openControllers_ so that removal and destruction close them. Only a
 * quit event makes pump return false.
 */
#include "platform/linux/SdlEvents.h"

#include "platform/linux/Excerpt.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace gx::platform {

namespace {

// The mouse acts as one finger; finger ids of touch devices are moved past it.
constexpr std::intptr_t kMouseTouchId = 1;
// Finger id 0 becomes 2 and finger id 1 becomes 3, so no finger shares the mouse's id 1.
constexpr std::intptr_t kFingerIdBase = 2;

// Only these keys reach the engine, and both Enter keys map to Return; any other key returns false
// and is dropped.
bool keyCodeOf(SDL_Keycode key, std::uint32_t& keyCode) {
    switch (key) {
    case SDLK_LEFT: keyCode = kKeyCodeLeftArrow; return true;
    case SDLK_RIGHT: keyCode = kKeyCodeRightArrow; return true;
    case SDLK_DOWN: keyCode = kKeyCodeDownArrow; return true;
    case SDLK_UP: keyCode = kKeyCodeUpArrow; return true;
    case SDLK_SPACE: keyCode = kKeyCodeSpace; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: keyCode = kKeyCodeReturn; return true;
    case SDLK_r: keyCode = kKeyCodeR; return true;
    case SDLK_ESCAPE: keyCode = kKeyCodeEscape; return true;
    default: return false;
    }
}

// Buttons not listed here, such as Start or Back, are ignored.
bool elementOf(Uint8 button, GamepadElement& element) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: element = GamepadElement::leftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: element = GamepadElement::rightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: element = GamepadElement::directionPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: element = GamepadElement::directionPadRight; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: element = GamepadElement::directionPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: element = GamepadElement::directionPadDown; return true;
    case SDL_CONTROLLER_BUTTON_A: element = GamepadElement::buttonA; return true;
    case SDL_CONTROLLER_BUTTON_B: element = GamepadElement::buttonB; return true;
    case SDL_CONTROLLER_BUTTON_X: element = GamepadElement::buttonX; return true;
    case SDL_CONTROLLER_BUTTON_Y: element = GamepadElement::buttonY; return true;
    default: return false;
    }
}

// Mouse coordinates of the event's window, normalised.
void normalisedMousePoint(Uint32 windowId, int x, int y, float& normalisedX, float& normalisedY) {
    // Without a window, width and height stay 1 and the pixel coordinates pass through unchanged;
    // a zero size gives 0. Example: x = 320 in a 640-wide window gives 0.5.
    int width = 1;
    int height = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &width, &height);
    }
    normalisedX = width > 0 ? static_cast<float>(x) / static_cast<float>(width) : 0.0f;
    normalisedY = height > 0 ? static_cast<float>(y) / static_cast<float>(height) : 0.0f;
}

bool unixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract-namespace address begins with a zero byte, which the zero-initialised address
    // supplies, so the name moves one place along.
    const std::size_t offset = abstract ? 1 : 0;
    // The >= leaves at least one spare byte in sun_path, which keeps a terminating zero after a
    // file-system path.
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int socketHandle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketHandle < 0) {
        return false;
    }
    // The length counts only the bytes in use, because abstract names have no terminator and the
    // length bounds them.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    // A successful connect shows that a server is listening; the connection is closed again at
    // once.
    const bool connected = connect(socketHandle, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(socketHandle);
    return connected;
}

// Whether the display server a DISPLAY or WAYLAND_DISPLAY value names accepts a connection. Only local
// X11 displays (":1", "unix:1.0") and Wayland sockets are tried; a display on another host is left to
// the window system, whose own connection then answers.
bool displayAnswers(const char* variable, const std::string& value) {
    if (std::string(variable) == "WAYLAND_DISPLAY") {
        // A Wayland value is either an absolute socket path or a name under $XDG_RUNTIME_DIR;
        // without that variable it counts as not answering.
        if (value[0] == '/') {
            return unixSocketAnswers(value, false);
        }
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        return runtime != nullptr && unixSocketAnswers(std::string(runtime) + "/" + value, false);
    }
    // rfind finds the last colon. For "unix:1.0" the host is "unix" and the number "1"; for ":1"
    // the host is empty; for "host:0" the display is taken as answering without a try.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string host = value.substr(0, colon);
    if (!host.empty() && host != "unix") {
        return true;
    }
    // Without a dot, the count wraps to a huge value and substr takes the rest of the string.
    const std::string number = value.substr(colon + 1, value.find('.', colon) - colon - 1);
    // A non-numeric display such as ":abc" does not answer.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // X servers listen on the socket in the file system and on its abstract twin.
    const std::string path = "/tmp/.X11-unix/X" + number;
    return unixSocketAnswers(path, false) || unixSocketAnswers(path, true);
}

// "DISPLAY=:1" and the like, for the messages.
std::string namedDisplays() {
    std::string named;
    // Lists Wayland before X11 and joins the two with " or ", each value passed through excerpt.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + excerpt(value);
        }
    }
    return named;
}

}  // namespace

// A variable that is set but empty counts as no display.
bool hostHasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

bool startWindowSystem(std::string& reason) {
    // A chosen SDL_VIDEODRIVER skips the display check, so a driver that needs no display can
    // still start.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = driver != nullptr && driver[0] != '\0';
    if (!driverChosen && !hostHasDisplay()) {
        reason = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // The window's GL context is an OpenGL ES one, made through EGL like the headless context.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Unless a driver is chosen, only the display servers the environment names and that accept a
    // connection are tried, in SDL's own order: SDL would otherwise fall back to a driver without a
    // visible window when the named server does not answer.
    std::vector<const char*> drivers;
    if (driverChosen) {
        drivers.push_back(driver);
    } else {
        // X11 is tried before Wayland; each name is set as the driver hint before
        // SDL_InitSubSystem, and the first one that starts is kept.
        for (const auto& [variable, name] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && value[0] != '\0' && displayAnswers(variable, value)) {
                drivers.push_back(name);
            }
        }
    }
    bool started = false;
    for (const char* name : drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            started = true;
            break;
        }
    }
    if (!started) {
        reason = driverChosen ? "the video driver " + excerpt(driver) + " did not start: " + SDL_GetError()
                              : "no display server answers at " + namedDisplays();
        return false;
    }
    // Events and game controllers start only after video. On failure SDL_Quit shuts down what was
    // already started.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        reason = std::string("the window system did not start: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    // Load the GL library once for the whole process: closing the last window then leaves the driver
    // loaded under the engine's GL objects.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        reason = std::string("no OpenGL ES library for windows: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    // Text input stays off until setTextInputActive asks for it.
    SDL_StopTextInput();
    return true;
}

SdlEvents::~SdlEvents() {
    // Closes every controller handle still held at destruction.
    for (const auto& [instanceId, controller] : openControllers_) {
        SDL_GameControllerClose(controller);
    }
}

bool SdlEvents::pump() {
    SDL_Event event;
    bool keepRunning = true;
    while (SDL_PollEvent(&event) != 0) {
        // handle comes first in the &&, so every queued event is still handled after a quit has
        // been seen.
        keepRunning = handle(event) && keepRunning;
    }
    return keepRunning;
}

void SdlEvents::setTextInputActive(bool active) {
    textInputActive_ = active;
    // The flag is stored even without video, so SDL_TEXTINPUT events are filtered by it in any
    // case.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

bool SdlEvents::handle(const SDL_Event& event) {
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    switch (event.type) {
    // A quit posts the terminate notification and stops the loop, while SDL_APP_TERMINATING only
    // posts it.
    case SDL_QUIT:
        center.post(kApplicationWillTerminateNotification);
        return false;
    case SDL_APP_TERMINATING:
        center.post(kApplicationWillTerminateNotification);
        break;
    case SDL_APP_LOWMEMORY:
        center.post(kApplicationDidReceiveMemoryWarningNotification);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        center.post(kApplicationWillResignActiveNotification);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        center.post(kApplicationDidEnterBackgroundNotification);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        center.post(kApplicationWillEnterForegroundNotification);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        center.post(kApplicationDidBecomeActiveNotification);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (textInputActive_) {
            sink_.textInput(event.text.text);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches; those fingers arrive
        // as finger events anyway, so they are skipped here. Only the left button counts.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            float x = 0.0f;
            float y = 0.0f;
            normalisedMousePoint(event.button.windowID, event.button.x, event.button.y, x, y);
            // mouseDown_ lets motion through only while the button is held, so hovering makes no
            // moves.
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            sink_.touch(mouseDown_ ? TouchPhase::began : TouchPhase::ended, kMouseTouchId, x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            float x = 0.0f;
            float y = 0.0f;
            normalisedMousePoint(event.motion.windowID, event.motion.x, event.motion.y, x, y);
            sink_.touch(TouchPhase::moved, kMouseTouchId, x, y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger coordinates already normalised to the touch device, so they go to the
        // sink as they are.
        const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::began
                                 : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                              : TouchPhase::moved;
        sink_.touch(phase, kFingerIdBase + static_cast<std::intptr_t>(event.tfinger.fingerId), event.tfinger.x,
                    event.tfinger.y);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        openController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleControllerButton(event, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
    return true;
}

void SdlEvents::handleWindowEvent(const SDL_Event& event) {
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        center.post(kApplicationWillResignActiveNotification);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        center.post(kApplicationDidBecomeActiveNotification);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        center.post(kApplicationDidEnterBackgroundNotification);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        center.post(kApplicationWillEnterForegroundNotification);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // For SIZE_CHANGED, data1 and data2 hold the new width and height.
        sink_.windowResized(event.window.data1, event.window.data2);
        break;
    default:
        break;
    }
}

void SdlEvents::handleKey(const SDL_Event& event, bool pressed) {
    // Releases still reach the key map: a key held when the keyboard opened would stay pressed.
    if (textInputActive_ && pressed) {
        // While typing, presses other than Backspace go nowhere from here; their characters arrive
        // as SDL_TEXTINPUT.
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            sink_.deleteBackward();
        }
        return;
    }
    std::uint32_t keyCode = 0;
    // Auto-repeats are dropped, so a held key reports one press and one release.
    if (event.key.repeat == 0 && keyCodeOf(event.key.keysym.sym, keyCode)) {
        sink_.keyChanged(keyCode, pressed);
    }
}

void SdlEvents::handleControllerButton(const SDL_Event& event, bool pressed) {
    GamepadElement element{};
    if (!elementOf(event.cbutton.button, element)) {
        return;
    }
    // The button is applied only when GameControllers knows the instance id; it is set to 1 on
    // press and 0 on release.
    if (GameController* controller = GameControllers::shared().find(event.cbutton.which)) {
        controller->setElementValue(element, pressed ? 1.0f : 0.0f);
    }
}

void SdlEvents::openController(int deviceIndex) {
    // The added event carries a device index, while later events and the map use the joystick
    // instance id.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A second added event for a controller already open closes the new handle, so the map holds
    // one handle for each instance.
    if (openControllers_.count(instanceId) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    openControllers_[instanceId] = controller;
    GameControllers::shared().connect(instanceId);
}

void SdlEvents::closeController(int instanceId) {
    auto found = openControllers_.find(instanceId);
    // Removal of an id that was never opened is ignored.
    if (found == openControllers_.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    openControllers_.erase(found);
    GameControllers::shared().disconnect(instanceId);
}

}  // namespace gx::platform
