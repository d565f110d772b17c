#pragma once

#include "platform/linux/GLLayer.h"

#include <string>

struct SDL_Window;

namespace gx::platform {

// The layer of a desktop window: an SDL window with an OpenGL ES 2.0 context drawing into the
// window's own framebuffer. The user may resize the window; its pixel size follows.
class WindowLayer : public GLLayer {
public:
    // Size in pixels.
    WindowLayer(std::string title, int width, int height);
    ~WindowLayer() override;
    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    bool createContext(const DrawableProperties& properties) override;
    bool makeCurrent() override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    std::uint32_t framebuffer() const override { return 0; }
    void present() override;
    void hide() override;

    // The SDL window's id, which its events carry.
    std::uint32_t windowId() const;

private:
    std::string title_;
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace gx::platform
