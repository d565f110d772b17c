#include "screens/NXScene.h"

#include "engine/core/GxArray.h"
#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxSequence.h"
#include "game/Application.h"
#include "game/NXApplicationContext.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "screens/NXFunctionalAction.h"

namespace noxvale {

namespace {

constexpr double kAnimationInterval = 1.0 / 60.0;
// The director stops only after this delay, so the pause can still be drawn.
constexpr float kDirectorPauseDelaySeconds = 0.5f;
constexpr int kDirectorPauseStepTag = 0x5041;

// The user's sound switches at the last pause; shared by every scene.
bool savedMusicSwitch = false;
bool savedEffectsSwitch = false;

oruk::context* playContext() {
    oruk::application* application = oruk::application::sharedApplication();
    return application != nullptr ? &application->getContext() : nullptr;
}

}  // namespace

int designResolutionPolicy(float frameWidth, float frameHeight) {
    const float frameAspect = frameWidth * NXScene::kDesignHeight;
    const float designAspect = frameHeight * NXScene::kDesignWidth;
    if (frameAspect < designAspect) {
        return gx::kResolutionFixedWidth;
    }
    if (frameAspect > designAspect) {
        return gx::kResolutionFixedHeight;
    }
    return gx::kResolutionExactFit;
}

NXScene* NXScene::create(const std::string& name) {
    auto* scene = new NXScene();
    if (!scene->init(name)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

NXScene::~NXScene() {
    gx::gxReleaseIfHeld(audioNode_);
    audioNode_ = nullptr;
}

bool NXScene::init(const std::string& name) {
    if (!gx::GxScene::init()) {
        return false;
    }
    NXAudioNode* audioNode = NXAudioNode::create();
    if (audioNode == nullptr) {
        return false;
    }
    gx::gxReplaceRetained(audioNode_, audioNode);
    addChild(audioNode_, kAudioNodeZOrder);

    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    gx::GxEGLView* view = director->getOpenGLView();
    if (view != nullptr) {
        const gx::GxSize& frame = view->getFrameSize();
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      static_cast<gx::ResolutionPolicy>(designResolutionPolicy(frame.width, frame.height)));
    }
    director->setAnimationInterval(kAnimationInterval);
    director->setDisplayStats(false);
    NXApplicationContext* applicationContext = NXApplicationContext::sharedContext();
    if (applicationContext != nullptr) {
        director->setContentScaleFactor(applicationContext->getScale());
    }

    gx::GxLayer* layer = createSceneLayer(name);
    if (layer == nullptr) {
        return false;
    }
    addChild(layer, layer->getZOrder());
    layer->release();
    return true;
}

void NXScene::setPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    oruk::user& user = oruk::user::sharedUser();
    oruk::context* context = playContext();
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    if (paused) {
        savedMusicSwitch = user.getSetting("music");
        audioNode_->setMusicMuted(true);
        savedEffectsSwitch = user.getSetting("effects");
        audioNode_->setEffectsMuted(true);
        audioNode_->setPaused(true);
        if (context != nullptr) {
            context->suspendLevel();
        }
        gx::GxArray* steps = gx::GxArray::create();
        steps->addObject(gx::GxDelayTime::create(kDirectorPauseDelaySeconds));
        steps->addObject(createCallFuncAction(
            [director](gx::GxObject*) {
                director->stopAnimation();
                director->pause();
            },
            nullptr));
        gx::GxAction* pauseStep = gx::GxSequence::create(steps);
        pauseStep->setTag(kDirectorPauseStepTag);
        runAction(pauseStep);
        return;
    }
    // A resume within the delay must not let the pending step freeze the game it restarts.
    if (gx::GxAction* pendingPause = getActionByTag(kDirectorPauseStepTag)) {
        stopAction(pendingPause);
    }
    audioNode_->setMusicMuted(!savedMusicSwitch);
    audioNode_->setEffectsMuted(!savedEffectsSwitch);
    if (context != nullptr) {
        context->restoreLevel();
    }
    director->resume();
    director->startAnimation();
    audioNode_->setPaused(false);
}

}  // namespace noxvale
