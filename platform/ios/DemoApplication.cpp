#include "platform/ios/DemoApplication.h"

#include "engine/core/GxFileUtils.h"
#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScheduler.h"
#include "platform/ios/DemoScene.h"
#include "platform/ios/DemoSound.h"

#include <utility>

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

DemoApplication::DemoApplication() : DemoApplication(ORUK_GENERATED_RESOURCES) {}

DemoApplication::DemoApplication(std::string generatedResources) : generatedResources_(std::move(generatedResources)) {
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    fileUtils->addSearchPath(generatedResources_.c_str());
    // Names looked up before the folder was added must be searched again.
    fileUtils->purgeCachedEntries();
    sound_ = new DemoSound();
}

DemoApplication::~DemoApplication() {
    gx::GxDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(sound_);
    sound_->release();
    gx::GxFileUtils* fileUtils = gx::GxFileUtils::sharedFileUtils();
    fileUtils->removeSearchPath(generatedResources_.c_str());
    fileUtils->purgeCachedEntries();
}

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
    director->getScheduler()->scheduleUpdateForTarget(sound_, 0, false);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    gx::GxDirector::sharedDirector()->pause();
}

void DemoApplication::applicationWillEnterForeground() {
    gx::GxDirector::sharedDirector()->resume();
}
