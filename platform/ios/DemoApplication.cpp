/*
 * Runs the demo on top of the game's application. Launch succeeds only once the GL view is ready.
 * The first scene gets a design resolution fitted to the frame, an audio node and a fresh sound
 * object. Going to the background pauses the director, and coming back resumes it.
 */
#include "platform/ios/DemoApplication.h"

#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxDirector.h"
#include "game/NXAudioNode.h"
#include "platform/ios/DemoScene.h"
#include "platform/ios/DemoSound.h"

namespace {

// Above every layer of the scene, as a screen keeps its audio node.
constexpr int kAudioNodeZOrder = 100;

// The whole design height (or width) always shows; the other dimension follows the frame.
gx::ResolutionPolicy policyForFrame(const gx::GxSize& frame) {
    // Cross-multiplied aspect ratios avoid division: a 1024 × 768 frame gives 327680 < 368640, so
    // the width is fixed, while 1136 × 640 gives 363520 > 307200 and fixes the height.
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

DemoApplication::~DemoApplication() {
    gx::gxReleaseIfHeld(sound_);
}

bool DemoApplication::applicationDidFinishLaunching() {
    // Short-circuits, so the game's own launch is not run before GL is ready.
    return gx::GxEGLView::sharedOpenGLView()->isOpenGLReady() && oruk::application::applicationDidFinishLaunching();
}

gx::GxScene* DemoApplication::createFirstScene() {
    gx::GxEGLView* view = getOpenGLView();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policyForFrame(view->getFrameSize()));
    noxvale::NXAudioNode* audio = noxvale::NXAudioNode::create();
    if (audio == nullptr) {
        return nullptr;
    }
    gx::GxScene* scene = createDemoScene();
    scene->addChild(audio, kAudioNodeZOrder);
    // A sound kept from an earlier call is released before its replacement is made.
    gx::gxReleaseIfHeld(sound_);
    sound_ = new DemoSound(audio);
    scene->retain();
    return scene;
}

void DemoApplication::applicationDidEnterBackground() {
    gx::GxDirector::sharedDirector()->pause();
}

void DemoApplication::applicationWillEnterForeground() {
    gx::GxDirector::sharedDirector()->resume();
}
