#pragma once

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace gx::platform {

// An OpenGL ES 2.0 context without any display: EGL's surfaceless platform on Mesa, drawing
// into a framebuffer object of a fixed size. Tests and headless runs draw through it.
class HeadlessGLContext {
public:
    using Pixel = std::array<std::uint8_t, 4>;

    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the context and its framebuffer (RGBA8 colour, 16-bit depth), makes it current,
    // binds the framebuffer and sets the viewport to the whole of it. False when EGL or GL refuse.
    bool create(int width, int height);
    bool makeCurrent() const;
    bool isValid() const { return context_ != nullptr; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer that stands in for the window: bind it again after drawing elsewhere.
    std::uint32_t framebuffer() const { return framebuffer_; }

    // The whole framebuffer as RGBA bytes, rows from the bottom up as GL numbers them.
    std::vector<std::uint8_t> readPixels() const;
    // One pixel in GL window coordinates (origin bottom-left).
    Pixel pixelAt(int x, int y) const;

private:
    void destroy();

    void* display_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t colourTexture_ = 0;
    std::uint32_t depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Loads the GL driver behind the headless contexts on a thread of its own while it lives, so that the
// work done meanwhile overlaps the load, the longest part of a headless start. A context created
// during the load waits for it; destroying this waits too.
class HeadlessGLDriverLoad {
public:
    HeadlessGLDriverLoad();
    ~HeadlessGLDriverLoad();
    HeadlessGLDriverLoad(const HeadlessGLDriverLoad&) = delete;
    HeadlessGLDriverLoad& operator=(const HeadlessGLDriverLoad&) = delete;

private:
    std::thread thread_;
};

}  // namespace gx::platform
