#pragma once

namespace gx {

// The platform's drawing surface behind the shared GL view: a headless framebuffer or a window.
// The last surface created is the shared one; the shared GL view forwards to it. Header-only, so
// the platform layer implements it without linking the engine.
class GxEGLSurface {
public:
    GxEGLSurface() { sharedInstance() = this; }
    virtual ~GxEGLSurface() {
        // A destroyed surface must not stay reachable through the shared pointer.
        if (sharedInstance() == this) {
            sharedInstance() = nullptr;
        }
    }
    GxEGLSurface(const GxEGLSurface&) = delete;
    GxEGLSurface& operator=(const GxEGLSurface&) = delete;

    // The shared surface, or null before the first one or after it was destroyed.
    static GxEGLSurface* sharedSurface() { return sharedInstance(); }

    // Size of the colour buffer in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Presents the frame drawn since the last swap.
    virtual void swapBuffers() = 0;
    // The pixel size or scale may have changed: lay the buffers out again before the next frame.
    virtual void setNeedsLayout() = 0;
    // Opens or closes the text-input keyboard (the surface takes or gives up text input).
    virtual void setKeyboardOpen(bool open) = 0;
    // The engine ends: the surface leaves the screen.
    virtual void removeFromScreen() = 0;

private:
    static GxEGLSurface*& sharedInstance() {
        static GxEGLSurface* instance = nullptr;
        return instance;
    }
};

}  // namespace gx
