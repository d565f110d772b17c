/*
 * Gives the engine one shared GL view that forwards swapping, keyboard state, relayout and
 * shutdown to whichever platform surface is currently shared, and does nothing for any of these
 * when there is none.
 */
#include "engine/gl/GxEGLView.h"

#include "engine/gl/GxEGLSurface.h"
#include "engine/scene/GxDirectorCaller.h"

namespace gx {

GxEGLView::GxEGLView() {
    // With no surface yet, the frame and design sizes keep the zero size the base constructor
    // sets.
    GxEGLSurface* surface = GxEGLSurface::sharedSurface();
    if (surface != nullptr) {
        const auto width = static_cast<float>(surface->getWidth());
        const auto height = static_cast<float>(surface->getHeight());
        frameSize_ = GxSize(width, height);
        designResolutionSize_ = GxSize(width, height);
    }
}

GxEGLView::~GxEGLView() = default;

GxEGLView* GxEGLView::sharedOpenGLView() {
    // A function-local static built on the first call, so its constructor only sees a surface
    // created before that call.
    static GxEGLView view;
    return &view;
}

void GxEGLView::end() {
    // The director caller is destroyed before the surface leaves the screen.
    GxDirectorCaller::destroy();
    if (GxEGLSurface* surface = GxEGLSurface::sharedSurface()) {
        surface->removeFromScreen();
    }
}

bool GxEGLView::isOpenGLReady() {
    return GxEGLSurface::sharedSurface() != nullptr;
}

void GxEGLView::swapBuffers() {
    if (GxEGLSurface* surface = GxEGLSurface::sharedSurface()) {
        surface->swapBuffers();
    }
}

void GxEGLView::setIMEKeyboardState(bool open) {
    if (GxEGLSurface* surface = GxEGLSurface::sharedSurface()) {
        surface->setKeyboardOpen(open);
    }
}

bool GxEGLView::setContentScaleFactor(float contentScaleFactor) {
    scaleX_ = contentScaleFactor;
    scaleY_ = contentScaleFactor;
    if (GxEGLSurface* surface = GxEGLSurface::sharedSurface()) {
        surface->setNeedsLayout();
    }
    // Always reports success, even when there is no surface to lay out again.
    return true;
}

}  // namespace gx
