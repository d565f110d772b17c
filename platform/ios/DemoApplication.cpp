#include "platform/ios/DemoApplication.h"

#include "engine/core/GxFileUtils.h"
#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxDirector.h"
#include "platform/ios/DemoScene.h"

namespace {

// The whole design height (or width) always shows; the other dimension follows the frame.
gx::ResolutionPolicy policyForFrame(const gx::GxSize& frame) {
    const float frameAspect = frame.width * DemoApplication::kDesignHeight;
    const float designAspect = frame.height * DemoApplication::kDesignWidth;
    if (frameAspect < designAspect) {
        return gx::kResolutionFixedWidth;
    }
    if (frameAspect > designAspect) {
        return gx::kResolutionFixedHeight;
    }
    return gx::kResolutionExactFit;
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    if (fileUtils == nullptr || director == nullptr || !view->isOpenGLReady()) {
        return false;
    }
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policyForFrame(view->getFrameSize()));
    director->runWithScene(createDemoScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    gx::GxDirector::sharedDirector()->pause();
}

void DemoApplication::applicationWillEnterForeground() {
    gx::GxDirector::sharedDirector()->resume();
}
