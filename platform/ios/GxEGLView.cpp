/*
 * Puts the engine's GL view protocol onto the host's shared drawing surface. A single GL view
 * exists, created on the first call to sharedOpenGLView. Each operation looks up the shared
 * surface again and does nothing when there is none, so the view can outlive the surface or come
 * before it.
 */
#include "platform/ios/GxEGLView.h"

#include "engine/scene/GxDirectorCaller.h"
#include "platform/linux/DrawingSurface.h"

namespace gx {

using platform::DrawingSurface;

GxEGLView::GxEGLView() {
    // With no surface yet, the frame and design sizes keep their default values.
    DrawingSurface* surface = DrawingSurface::sharedSurface();
    if (surface != nullptr) {
        const auto width = static_cast<float>(surface->getWidth());
        const auto height = static_cast<float>(surface->getHeight());
        frameSize_ = GxSize(width, height);
        designResolutionSize_ = GxSize(width, height);
    }
}

GxEGLView::~GxEGLView() = default;

GxEGLView* GxEGLView::sharedOpenGLView() {
    // A function-local static: built on the first call, then the same object on every later call
    // until the program exits.
    static GxEGLView view;
    return &view;
}

void GxEGLView::end() {
    // The frame driver is destroyed before the surface leaves the screen, so no frame draws onto a
    // removed surface.
    GxDirectorCaller::destroy();
    if (DrawingSurface* surface = DrawingSurface::sharedSurface()) {
        surface->removeFromScreen();
    }
}

bool GxEGLView::isOpenGLReady() {
    return DrawingSurface::sharedSurface() != nullptr;
}

void GxEGLView::swapBuffers() {
    if (DrawingSurface* surface = DrawingSurface::sharedSurface()) {
        surface->swapBuffers();
    }
}

void GxEGLView::setIMEKeyboardState(bool open) {
    if (DrawingSurface* surface = DrawingSurface::sharedSurface()) {
        surface->setKeyboardOpen(open);
    }
}

// The GL view's x and y scales are both set to the content scale, which the keyboard code uses to
// convert pixels to design units.
bool GxEGLView::setContentScaleFactor(float contentScaleFactor) {
    scaleX_ = contentScaleFactor;
    scaleY_ = contentScaleFactor;
    if (DrawingSurface* surface = DrawingSurface::sharedSurface()) {
        surface->setNeedsLayout();
    }
    return true;
}

}  // namespace gx
