#pragma once

namespace gx::platform {

// The drawing surface behind the program's GL view: a headless framebuffer or a window. The last
// surface created is the shared one; the shared GL view forwards to it. Header-only, so the shell's
// window and the headless surface implement it alike.
class DrawingSurface {
public:
    DrawingSurface() { sharedInstance() = this; }
    virtual ~DrawingSurface() {
        // A destroyed surface must not stay reachable through the shared pointer.
        if (sharedInstance() == this) {
            sharedInstance() = nullptr;
        }
    }
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // The shared surface, or null before the first one or after it was destroyed.
    static DrawingSurface* sharedSurface() { return sharedInstance(); }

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
    static DrawingSurface*& sharedInstance() {
        static DrawingSurface* instance = nullptr;
        return instance;
    }
};

}  // namespace gx::platform
