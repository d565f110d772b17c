#include "platform/ios/GameApplication.h"

#include "engine/core/GxImage.h"
#include "platform/ios/GxEGLView.h"
#include "screens/NXApplicationScene.h"
#include "screens/NXLabelTTF.h"

namespace {

// The bundle's folder of fonts, whose files are named by their families: the notices' DejaVuSans, which
// the stages name, is fonts/DejaVuSans.ttf.
constexpr const char* kFontFolder = "fonts";

}  // namespace

GameApplication::GameApplication() {
    setOpenGLViewSource([] { return gx::GxEGLView::sharedOpenGLView(); });
    NXApplicationScene::registerAsFirstScene(*this);
    // Every font the game draws with is the bundle's own: a missing or damaged file, or a family the
    // bundle does not hold, is a failed resource, which no font of the machine stands in for unnoticed.
    gx::GxImage::setBundledFont(noxvale::NXLabelTTF::kFontName, noxvale::NXLabelTTF::kFontFile);
    gx::GxImage::setBundledFontFolder(kFontFolder);
}

GameApplication::~GameApplication() {
    gx::GxImage::setBundledFontFolder("");
    gx::GxImage::setBundledFont(noxvale::NXLabelTTF::kFontName, "");
}
