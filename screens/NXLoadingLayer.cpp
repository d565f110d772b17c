/*
 * Shows a wait label, builds the next scene a moment later through the stored builder, and holds
 * that scene until the button replaces the running scene with it. With help shown, the player
 * presses the button to go on. With help hidden, the layer presses its own button as soon as the
 * scene is ready. A failed build returns to the stages screen.
 */
#include "screens/NXLoadingLayer.h"

#include "engine/core/GxLog.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXApplicationContext.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXDesktopHelpNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXMobileHelpNode.h"

namespace noxvale {

namespace {

// The wait label is drawn before the build starts.
constexpr float kBuildDelaySeconds = 0.1f;

void setShown(gx::GxNode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

NXLoadingLayer::~NXLoadingLayer() {
    // The scene built but not yet shown is held retained until here.
    gx::gxReleaseIfHeld(loadedScene_);
    loadedScene_ = nullptr;
}

gx::GxAction* NXLoadingLayer::createPressButtonAction(unsigned int) {
    return createCallFuncAction(
        [this](gx::GxObject*) {
            // Nothing happens before a scene is ready; setLoadedScene also keeps the button
            // disabled until then.
            if (loadedScene_ == nullptr) {
                return;
            }
            gx::gxGL().ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gx::GxDirector::sharedDirector()->replaceScene(loadedScene_);
        },
        nullptr);
}

void NXLoadingLayer::setHelpShown(bool shown) {
    helpShown_ = shown;
    setShown(getNodeBackground(), shown);
    // Without an application context, the desktop help is shown.
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    const bool mobile = context != nullptr && context->isMobile();
    setShown(getNodeHelpDesktop(), shown && !mobile);
    setShown(getNodeHelpMobile(), shown && mobile);
}

void NXLoadingLayer::setSceneBuilder(NXSceneBuilder builder) {
    sceneBuilder_ = std::move(builder);
}

void NXLoadingLayer::setLoadedScene(gx::GxScene* scene) {
    // Setting the same scene again changes nothing. Null always resets the labels and the button.
    if (scene != nullptr && scene == loadedScene_) {
        return;
    }
    gx::gxReplaceRetained(loadedScene_, scene);
    // The ready label shows only when a scene is held and help is shown; the wait label shows only
    // while none is held.
    setShown(getLabelReady(), scene != nullptr && helpShown_);
    setShown(getLabelWait(), scene == nullptr);
    gx::extension::GxControlButton* button = getButton();
    if (button != nullptr) {
        button->setEnabled(scene != nullptr);
    }
    // The click sound plays only when the player presses the button. With help hidden, the layer
    // presses it at once, with no sound.
    setClickSoundEnabled(helpShown_);
    if (scene != nullptr && !helpShown_ && button != nullptr) {
        button->sendActionsForControlEvents(kPressControlEvent);
    }
}

void NXLoadingLayer::onKeyValidate(bool pressed) {
    gx::extension::GxControlButton* button = getButton();
    if (pressed && button != nullptr && button->isEnabled()) {
        button->sendActionsForControlEvents(kPressControlEvent);
    }
}

void NXLoadingLayer::onEnterBefore() {
    setClickSoundEnabled(false);
    setLoadedScene(nullptr);
    // The wait of a tenth of a second lets the wait label draw before the build blocks the frame.
    runAction(gx::GxSequence::create(gx::GxDelayTime::create(kBuildDelaySeconds),
                                     createCallFuncAction([this](gx::GxObject*) { buildNextScene(); }, nullptr),
                                     nullptr));
}

void NXLoadingLayer::buildNextScene() {
    // No builder counts as a failed build.
    gx::GxScene* scene = sceneBuilder_ ? sceneBuilder_() : nullptr;
    if (scene != nullptr) {
        setLoadedScene(scene);
        return;
    }
    gx::GxLog("NXLoadingLayer: the next scene could not be built; back to the stages screen");
    // The stages screen opens on the world stored for the user.
    runAction(NXActions::createShowStagesSceneAction(static_cast<unsigned>(oruk::user::sharedUser().getWorld())));
}

}  // namespace noxvale
