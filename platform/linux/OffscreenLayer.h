#pragma once

#include "platform/linux/GLLayer.h"
#include "platform/linux/HeadlessGLContext.h"

namespace gx::platform {

// The layer of headless runs: a framebuffer of a fixed size in a context without a display
// (RGBA8 colour, 16-bit depth whatever is asked). Presenting only finishes the frame.
class OffscreenLayer : public GLLayer {
public:
    OffscreenLayer(int width, int height) : width_(width), height_(height) {}

    bool createContext(const DrawableProperties& properties) override;
    bool makeCurrent() override { return context_.makeCurrent(); }
    int pixelWidth() const override { return context_.width(); }
    int pixelHeight() const override { return context_.height(); }
    std::uint32_t framebuffer() const override { return context_.framebuffer(); }
    void present() override;
    void hide() override {}

    int presentCount() const { return presentCount_; }

private:
    HeadlessGLContext context_;
    int width_;
    int height_;
    int presentCount_ = 0;
};

}  // namespace gx::platform
