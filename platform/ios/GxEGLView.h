#pragma once

#include "engine/gl/GxEGLViewProtocol.h"

namespace gx {

// The program's GL view: the protocol over the platform's shared drawing surface.
class GxEGLView : public GxEGLViewProtocol {
public:
    // The one GL view, made at the first call with the shared surface's pixel size as both its
    // frame size and its design resolution size.
    static GxEGLView* sharedOpenGLView();

    ~GxEGLView() override;

    // Stops the frame driver and takes the surface off the screen.
    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    // Both scales become the factor and the surface is laid out again. Always true.
    virtual bool setContentScaleFactor(float contentScaleFactor);

private:
    GxEGLView();
};

}  // namespace gx
