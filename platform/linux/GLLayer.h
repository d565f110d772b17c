#pragma once

#include <cstdint>
#include <vector>

namespace gx::platform {

// What the GL view asks of its layer's drawable.
struct DrawableProperties {
    // Keep the colour buffer's content after presenting.
    bool retainedBacking = false;
    // 16-bit colour instead of 8 bits per channel.
    bool rgb565 = false;
    // 0 for no depth buffer.
    int depthBits = 0;
    // 0 for no stencil buffer.
    int stencilBits = 0;
    // Samples per pixel; 0 for no multisampling.
    int samples = 0;
};

// The GL-backed layer behind the GL view and its OpenGL ES 2.0 context: a window on the desktop or
// an offscreen framebuffer. The context is made once and stays current on the creating thread.
class GLLayer {
public:
    virtual ~GLLayer() = default;

    // What the view asks of the drawable before its context exists.
    void setDrawableProperties(const DrawableProperties& properties) { drawableProperties_ = properties; }
    const DrawableProperties& drawableProperties() const { return drawableProperties_; }

    // Creates the drawable and its context with the properties and makes the context current.
    virtual bool createContext(const DrawableProperties& properties) = 0;
    virtual bool makeCurrent() = 0;
    // Size of the colour buffer in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // The GL framebuffer that shows on the layer.
    virtual std::uint32_t framebuffer() const = 0;
    // Shows what was drawn since the last present.
    virtual void present() = 0;
    // The layer leaves the screen.
    virtual void hide() = 0;

    // The colour buffer as RGBA bytes, rows from the bottom up; read before present.
    std::vector<std::uint8_t> readPixels();

private:
    DrawableProperties drawableProperties_;
};

}  // namespace gx::platform
