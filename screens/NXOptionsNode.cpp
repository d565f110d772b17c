/*
 * Builds the options panel's press actions and keeps its two sound switches in step with the
 * stored settings. Most press methods return a call-func action, so the work (highlighting a pair,
 * storing a setting, muting the audio, opening help or the question) happens only when the caller
 * runs that action, not when it is created. setSwitch writes through oruk::user and then the
 * scene's audio node. showStoredSwitches reads the same two settings back whenever setVisible
 * runs. The reset path sets leaving_ before emptying the progress store, and Ok hands out copies
 * of the retained okAction_.
 */
#include "screens/NXOptionsNode.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxAction.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXHelpNode.h"
#include "screens/NXScene.h"

namespace noxvale {

namespace {

// The reset's wait before the story is asked for, on top of the scene change's own.
constexpr float kResetToStorySeconds = 0.1f;

// Accepts a button the document never bound, so a missing half of a switch only loses its
// highlight.
void highlight(gx::extension::GxControlButton* button, bool highlighted) {
    if (button != nullptr) {
        button->setHighlighted(highlighted);
    }
}

}  // namespace

NXOptionsNode::~NXOptionsNode() {
    // Balances the retain taken by setOkAction.
    gx::gxReleaseIfHeld(okAction_);
    okAction_ = nullptr;
}

void NXOptionsNode::setOkAction(gx::GxAction* action) {
    // Passing in the action already held is skipped, so the replace step never treats one object
    // as both the old and the new action.
    if (action != okAction_) {
        gx::gxReplaceRetained(okAction_, action);
    }
}

gx::extension::GxControlButton* NXOptionsNode::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                  bool forward) {
    // A showing overlay owns the focus. The question is checked before help, so if both were
    // visible the question's buttons would win.
    NXConfirmNode* question = getNodeConfirm();
    if (question != nullptr && question->isVisible()) {
        return question->getNextFocusButton(current, forward);
    }
    NXHelpNode* help = getNodeHelp();
    if (help != nullptr && help->isVisible()) {
        return help->getNextFocusButton(current, forward);
    }
    // The switch buttons are never in this cycle, so the keys cannot reach them.
    return nextInFocusCycle({getButtonOptionsOk(), getButtonOptionsHelp(), getButtonOptionsReset()}, current, forward);
}

void NXOptionsNode::setVisible(bool visible) {
    // Both the switch refresh and the visibility change are put off to an action run on this node.
    // The switches are therefore read from whatever is stored when that action runs, not when
    // setVisible is called.
    runCallFuncAction(
        this,
        [this, visible](gx::GxObject*) {
            showStoredSwitches();
            NXOptionsNodeBase::setVisible(visible);
        },
        nullptr);
}

// Each entry starts on the main content with both overlays closed, whatever was left open last
// time.
void NXOptionsNode::onEnterBefore() {
    if (NXConfirmNode* question = getNodeConfirm()) {
        question->setVisible(false);
    }
    if (NXHelpNode* help = getNodeHelp()) {
        help->setVisible(false);
    }
    if (gx::GxNode* main = getNodeMain()) {
        main->setVisible(true);
    }
}

// Each setting lights exactly one button of its pair: the L button when on, the R button when off.
// For example, effects stored false leaves 01L plain and 01R highlighted.
void NXOptionsNode::showStoredSwitches() {
    oruk::user& user = oruk::user::sharedUser();
    const bool effects = user.getSetting(kEffectsSetting);
    highlight(getButtonOptions01L(), effects);
    highlight(getButtonOptions01R(), !effects);
    const bool music = user.getSetting(kMusicSetting);
    highlight(getButtonOptions02L(), music);
    highlight(getButtonOptions02R(), !music);
}

void NXOptionsNode::setSwitch(Switch which, bool on) {
    const bool effects = which == Switch::effects;
    gx::extension::GxControlButton* onButton = effects ? getButtonOptions01L() : getButtonOptions02L();
    gx::extension::GxControlButton* offButton = effects ? getButtonOptions01R() : getButtonOptions02R();
    highlight(onButton, on);
    highlight(offButton, !on);
    // The highlight and the stored value are set before the audio node is looked up, so both still
    // happen when there is no audio node.
    oruk::user::sharedUser().setSetting(effects ? kEffectsSetting : kMusicSetting, on);
    NXScene* scene = getScene();
    // Without a scene or its audio node, nothing is muted now; the stored setting is applied
    // later, when setPaused resumes the scene.
    NXAudioNode* audio = scene != nullptr ? scene->getAudioNode() : nullptr;
    if (audio == nullptr) {
        return;
    }
    // A mute flag is the inverse of the switch: turning music on calls setMusicMuted(false).
    if (effects) {
        audio->setEffectsMuted(!on);
    } else {
        audio->setMusicMuted(!on);
    }
}

gx::GxAction* NXOptionsNode::createSwitchAction(Switch which, bool on) {
    // which and on are captured by value, so each of the four buttons' actions keeps its own pair.
    return createCallFuncAction([this, which, on](gx::GxObject*) { setSwitch(which, on); }, nullptr);
}

// The control event is ignored. Pair 01 is effects and pair 02 is music; L turns a switch on and R
// turns it off.
gx::GxAction* NXOptionsNode::createPressButtonOptions01LAction(unsigned int) {
    return createSwitchAction(Switch::effects, true);
}

gx::GxAction* NXOptionsNode::createPressButtonOptions01RAction(unsigned int) {
    return createSwitchAction(Switch::effects, false);
}

gx::GxAction* NXOptionsNode::createPressButtonOptions02LAction(unsigned int) {
    return createSwitchAction(Switch::music, true);
}

gx::GxAction* NXOptionsNode::createPressButtonOptions02RAction(unsigned int) {
    return createSwitchAction(Switch::music, false);
}

gx::GxAction* NXOptionsNode::createPressButtonOptionsHelpAction(unsigned int) {
    return createCallFuncAction(
        [this](gx::GxObject*) {
            // With no bound help node the press runs an action that does nothing.
            if (NXHelpNode* help = getNodeHelp()) {
                help->setHiddenNode(getNodeMain());
                help->setVisible(true);
            }
        },
        nullptr);
}

gx::GxAction* NXOptionsNode::createPressButtonOptionsOkAction(unsigned int) {
    if (okAction_ == nullptr) {
        return nullptr;
    }
    // The copy is autoreleased for whoever runs it, and okAction_ itself is never run, so it stays
    // ready for the next press.
    auto* copy = static_cast<gx::GxAction*>(okAction_->copy());
    copy->autorelease();
    return copy;
}

gx::GxAction* NXOptionsNode::createPressButtonOptionsResetAction(unsigned int) {
    return createCallFuncAction(
        [this](gx::GxObject*) {
            if (NXConfirmNode* question = getNodeConfirm()) {
                question->setHiddenNode(getNodeMain());
                // A fresh reset action is built at each press and handed to the question. Nothing
                // is reset unless the question runs it.
                question->setYesAction(createResetAction());
                question->setVisible(true);
            }
        },
        nullptr);
}

gx::GxAction* NXOptionsNode::createResetAction() {
    return createCallFuncAction(
        [this](gx::GxObject*) {
            // leaving_ is set before the store is emptied, so isLeaving already reports true once
            // progress is gone.
            leaving_ = true;
            oruk::user::sharedUser().reset();
            gx::GxArray* steps = gx::GxArray::create();
            steps->addObject(gx::GxDelayTime::create(kResetToStorySeconds));
            steps->addObject(NXActions::createShowStorySceneAction());
            // The delay runs ahead of the story scene action in a sequence this panel runs on
            // itself.
            runAction(gx::GxSequence::create(steps));
        },
        nullptr);
}

}  // namespace noxvale
