#include "screens/NXScene.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/gl/GxEGLViewProtocol.h"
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

// What a scene build sets on the view and the director, taken before the build so that a scene
// that cannot be built leaves the screen as it was.
class DisplaySettings {
public:
    DisplaySettings()
        : director_(gx::GxDirector::sharedDirector()),
          view_(director_->getOpenGLView()),
          animationInterval_(director_->getAnimationInterval()),
          displayStats_(director_->isDisplayStats()),
          contentScaleFactor_(director_->getContentScaleFactor()) {
        if (view_ != nullptr) {
            designSize_ = view_->getDesignResolutionSize();
            policy_ = view_->getResolutionPolicy();
        }
    }

    // Puts back what the build changed, unless it was kept.
    ~DisplaySettings() {
        if (kept_) {
            return;
        }
        if (view_ != nullptr && (view_->getDesignResolutionSize().width != designSize_.width ||
                                 view_->getDesignResolutionSize().height != designSize_.height ||
                                 view_->getResolutionPolicy() != policy_)) {
            view_->setDesignResolutionSize(designSize_.width, designSize_.height, policy_);
        }
        if (director_->getAnimationInterval() != animationInterval_) {
            director_->setAnimationInterval(animationInterval_);
        }
        director_->setDisplayStats(displayStats_);
        director_->setContentScaleFactor(contentScaleFactor_);
    }
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    void keep() { kept_ = true; }

private:
    gx::GxDirector* director_;
    gx::GxEGLViewProtocol* view_;
    gx::GxSize designSize_;
    gx::ResolutionPolicy policy_ = gx::kResolutionNotSet;
    double animationInterval_;
    bool displayStats_;
    float contentScaleFactor_;
    bool kept_ = false;
};

}  // namespace

int designResolutionPolicy(float frameWidth, float frameHeight) {
    // The screens' documents are laid out for 480 x 320 exactly: a design stretched to the frame's
    // shape would leave them at its left or bottom, with the rest cut off or empty.
    if (frameWidth * NXScene::kDesignHeight != frameHeight * NXScene::kDesignWidth) {
        return gx::kResolutionShowAll;
    }
    return gx::kResolutionExactFit;
}

NXScene* NXScene::create(const std::string& name) {
    return create(name, [](gx::GxLayer*) { return true; });
}

NXScene* NXScene::create(const std::string& name, const LayerTest& isScreenLayer) {
    auto* scene = new NXScene();
    bool built = false;
    try {
        built = scene->init(name, isScreenLayer);
    } catch (...) {
        scene->release();
        throw;
    }
    if (!built) {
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
    return init(name, [](gx::GxLayer*) { return true; });
}

bool NXScene::init(const std::string& name, const LayerTest& isScreenLayer) {
    if (!gx::GxScene::init()) {
        return false;
    }
    NXAudioNode* audioNode = NXAudioNode::create();
    if (audioNode == nullptr) {
        return false;
    }
    gx::gxReplaceRetained(audioNode_, audioNode);
    addChild(audioNode_, kAudioNodeZOrder);

    DisplaySettings previous;
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    gx::GxEGLViewProtocol* view = director->getOpenGLView();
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

    // The document is read with the new settings: its layout is made for the design size.
    gx::GxLayer* layer = createSceneLayer(name);
    if (layer == nullptr) {
        return false;
    }
    if (!isScreenLayer(layer)) {
        gx::GxLog("NXScene: the document of scene \"%s\" is not of its screen's class", name.c_str());
        layer->release();
        return false;
    }
    previous.keep();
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
