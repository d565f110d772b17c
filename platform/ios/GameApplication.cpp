#include "platform/ios/GameApplication.h"

#include "platform/ios/GxEGLView.h"
#include "screens/NXApplicationScene.h"

GameApplication::GameApplication() {
    setOpenGLViewSource([] { return gx::GxEGLView::sharedOpenGLView(); });
    NXApplicationScene::registerAsFirstScene(*this);
}
