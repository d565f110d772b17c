/*
 * Brings up an SDL window with an OpenGL ES 2.0 context and wraps the calls the renderer makes on
 * it. The constructor only stores the title and size. `createContext` sets the context attributes
 * from the drawable properties, then creates the window and the context and makes the context
 * current. The destructor frees the context before the window. The other methods check the window
 * first, so called before `createContext`, or after it failed early, they return 0 or do nothing.
 */
#include "platform/linux/WindowLayer.h"

#include "platform/linux/PlatformLog.h"

#include <SDL.h>

namespace gx::platform {

namespace {

// The context version `createContext` asks SDL for; its error message names 2.0 to match.
constexpr int kOpenGLESMajorVersion = 2;
constexpr int kOpenGLESMinorVersion = 0;

}  // namespace

WindowLayer::WindowLayer(std::string title, int width, int height)
    : title_(std::move(title)), width_(width), height_(height) {}

// The context is detached and deleted while its window still exists. After a partial
// `createContext` only the window may be set, so each handle is freed only when non-null.
WindowLayer::~WindowLayer() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

bool WindowLayer::createContext(const DrawableProperties& properties) {
    // Starting the video subsystem is left to the caller; this only checks that it runs.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        platformLog("gx: window: the video subsystem is not running");
        return false;
    }
    // These attributes must be set before `SDL_CreateWindow` and `SDL_GL_CreateContext`, which
    // read them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kOpenGLESMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kOpenGLESMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With `rgb565` the request is 5, 6 and 5 colour bits and no alpha; otherwise it is 8 bits for
    // each of the four channels.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, properties.rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, properties.rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, properties.rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, properties.rgb565 ? 0 : 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, properties.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, properties.stencilBits);
    // A sample count of 0 turns the multisample buffer off; for example, 4 asks for one buffer
    // with 4 samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, properties.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, properties.samples);
    SDL_GL_SetAttribute(SDL_GL_RETAINED_BACKING, properties.retainedBacking ? 1 : 0);

    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        platformLog("gx: window: %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    // The window made just above stays set and is destroyed by the destructor, not here.
    if (context_ == nullptr) {
        platformLog("gx: window: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    if (!makeCurrent()) {
        return false;
    }
    // Presenting waits for the display refresh when the driver allows it.
    SDL_GL_SetSwapInterval(1);
    return true;
}

bool WindowLayer::makeCurrent() {
    // Also fails before any context exists, so callers need not check for one first.
    if (context_ == nullptr || SDL_GL_MakeCurrent(window_, context_) != 0) {
        platformLog("gx: window: cannot make the context current: %s", SDL_GetError());
        return false;
    }
    return true;
}

// The drawable size in pixels, read on each call so that it follows resizes; it can differ from
// the window's size in screen units.
int WindowLayer::pixelWidth() const {
    int width = 0;
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &width, nullptr);
    }
    return width;
}

int WindowLayer::pixelHeight() const {
    int height = 0;
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, nullptr, &height);
    }
    return height;
}

void WindowLayer::present() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

void WindowLayer::hide() {
    if (window_ != nullptr) {
        SDL_HideWindow(window_);
    }
}

// 0 when there is no window, the same value SDL gives when it cannot find an id.
std::uint32_t WindowLayer::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

}  // namespace gx::platform
