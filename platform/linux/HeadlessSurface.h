#pragma once

#include "platform/linux/DrawingSurface.h"
#include "platform/linux/HeadlessGLContext.h"

namespace gx::platform {

// The drawing surface of headless runs and tests: a framebuffer of a fixed size in a GL context
// without a display. Presenting shows nothing; the surface counts the frames it was handed.
class HeadlessSurface : public DrawingSurface {
public:
    // Creates the GL context and its framebuffer and makes them current. False when GL refuses.
    bool create(int width, int height);

    int getWidth() const override { return context_.width(); }
    int getHeight() const override { return context_.height(); }
    void swapBuffers() override;
    // The framebuffer keeps its size; the request is only remembered.
    void setNeedsLayout() override { layoutRequested_ = true; }
    void setKeyboardOpen(bool open) override { keyboardOpen_ = open; }
    void removeFromScreen() override { onScreen_ = false; }

    const HeadlessGLContext& context() const { return context_; }
    int getSwapCount() const { return swapCount_; }
    bool isLayoutRequested() const { return layoutRequested_; }
    bool isKeyboardOpen() const { return keyboardOpen_; }
    bool isOnScreen() const { return onScreen_; }

private:
    HeadlessGLContext context_;
    int swapCount_ = 0;
    bool layoutRequested_ = false;
    bool keyboardOpen_ = false;
    bool onScreen_ = true;
};

}  // namespace gx::platform
