#include "platform/ios/GameApplication.h"

#include "engine/core/GxImage.h"
#include "platform/ios/GxEGLView.h"
#include "screens/NXApplicationScene.h"
#include "screens/NXLabelTTF.h"

GameApplication::GameApplication() {
    setOpenGLViewSource([] { return gx::GxEGLView::sharedOpenGLView(); });
    NXApplicationScene::registerAsFirstScene(*this);
    // The labels' font is the bundle's own: a missing or damaged file is a failed resource, which no
    // font of the machine stands in for unnoticed.
    gx::GxImage::setBundledFont(noxvale::NXLabelTTF::kFontName, noxvale::NXLabelTTF::kFontFile);
}
