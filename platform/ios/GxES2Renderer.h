#pragma once

#include "platform/linux/GLLayer.h"

#include <cstdint>
#include <memory>
#include <string>

// Frame buffers and context of the GL view. On this host the layer's drawable carries the colour
// and depth buffers (a window's own framebuffer or an offscreen one); the renderer creates the
// OpenGL ES 2.0 context on it, sizes it and checks it.
class GxES2Renderer {
public:
    // Fixed numbers identifying the GL error checks in the log.
    static constexpr int kCheckAfterCreation = 90;
    static constexpr int kCheckAfterColourBuffer = 140;

    // The renderer, or null when the context cannot be created or made current. The layer must
    // outlive the renderer.
    static std::unique_ptr<GxES2Renderer> initWithDepthFormat(std::uint32_t depthFormat, std::uint32_t pixelFormat,
                                                              void* sharegroup, bool multiSampling,
                                                              std::uint32_t numberOfSamples, gx::platform::GLLayer& layer);
    ~GxES2Renderer();
    GxES2Renderer(const GxES2Renderer&) = delete;
    GxES2Renderer& operator=(const GxES2Renderer&) = delete;

    // Takes the layer's current pixel size as the backing size; false when the framebuffer is not
    // complete.
    bool resizeFromLayer(gx::platform::GLLayer& layer);

    int backingWidth() const { return backingWidth_; }
    int backingHeight() const { return backingHeight_; }
    std::string description() const;

    gx::platform::GLLayer& context() const { return context_; }
    std::uint32_t defaultFramebuffer() const { return defaultFramebuffer_; }
    std::uint32_t samplesToUse() const { return samplesToUse_; }
    bool multiSampling() const { return multiSampling_; }
    std::uint32_t depthFormat() const { return depthFormat_; }
    std::uint32_t pixelFormat() const { return pixelFormat_; }

private:
    explicit GxES2Renderer(gx::platform::GLLayer& layer) : context_(layer) {}

    int backingWidth_ = 0;
    int backingHeight_ = 0;
    std::uint32_t samplesToUse_ = 0;
    bool multiSampling_ = false;
    std::uint32_t depthFormat_ = 0;
    std::uint32_t pixelFormat_ = 0;
    // The layer's framebuffer: its drawable holds the colour and depth storage (multisampled when
    // asked), so the renderer has no buffers of its own.
    std::uint32_t defaultFramebuffer_ = 0;
    gx::platform::GLLayer& context_;
};

// Prints "OpenGL error 0x%04X in %s %d" when GL reports an error; nothing else happens.
void checkGLError(const char* operation, int checkNumber);
