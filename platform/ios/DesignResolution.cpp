/*
 * Applies a new surface pixel size to the engine's GL view as its frame, then re-applies the
 * screens' design resolution with the policy chosen for that size.
 */
#include "platform/ios/DesignResolution.h"

#include "platform/ios/GxEGLView.h"
#include "screens/NXScene.h"

void followSurfaceSize(int pixelWidth, int pixelHeight) {
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    const auto width = static_cast<float>(pixelWidth);
    const auto height = static_cast<float>(pixelHeight);
    const gx::GxSize& frame = view->getFrameSize();
    // Zero or negative sizes, and a size equal to the current frame, are ignored.
    if (pixelWidth <= 0 || pixelHeight <= 0 || (frame.width == width && frame.height == height)) {
        return;
    }
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(noxvale::NXScene::kDesignWidth, noxvale::NXScene::kDesignHeight,
                                  static_cast<gx::ResolutionPolicy>(noxvale::designResolutionPolicy(width, height)));
}
