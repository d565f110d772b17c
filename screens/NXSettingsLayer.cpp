#include "screens/NXSettingsLayer.h"

#include "engine/ui/GxControlButton.h"
#include "screens/NXAboutNode.h"
#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXHelpNode.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

namespace {

bool shown(gx::GxNode* node) {
    return node != nullptr && node->isVisible();
}

void highlight(gx::extension::GxControlButton* button, bool highlighted) {
    if (button != nullptr) {
        button->setHighlighted(highlighted);
    }
}

}  // namespace

void NXSettingsLayer::onEnterBefore() {
    playScreenMusic(*this, NXScreenMusic::home);
    NXOptionsNode* options = getNodeOptions();
    NXAboutNode* about = getNodeAbout();
    if (options != nullptr) {
        options->setOkAction(NXActions::createShowWelcomeSceneAction());
        options->setVisible(mode_);
    }
    if (about != nullptr) {
        about->setVisible(!mode_);
    }
    // At the next action step, when both panels have come on stage: each panel's Ok shows the focus.
    runCallFuncAction(
        this,
        [options](gx::GxObject*) {
            if (options != nullptr) {
                highlight(options->getButtonOptionsOk(), true);
                highlight(options->getButtonOptionsHelp(), false);
                highlight(options->getButtonOptionsReset(), false);
            }
        },
        nullptr);
    runCallFuncAction(
        this,
        [about](gx::GxObject*) {
            if (about != nullptr) {
                highlight(about->getButtonAboutRate(), false);
                highlight(about->getButtonAboutCredits(), false);
                highlight(about->getButtonAboutOk(), true);
            }
        },
        nullptr);
}

NXSettingsLayer::KeyTarget NXSettingsLayer::keyTarget() {
    if (NXOptionsNode* options = getNodeOptions()) {
        NXConfirmNode* question = options->getNodeConfirm();
        if (shown(question)) {
            return {question, question->getButtonNo()};
        }
        NXHelpNode* help = options->getNodeHelp();
        if (shown(help)) {
            return {help, help->getButtonBack()};
        }
        if (shown(options)) {
            return {options, options->getButtonOptionsOk()};
        }
    }
    if (NXAboutNode* about = getNodeAbout()) {
        NXCreditsNode* credits = about->getNodeCredits();
        if (shown(credits)) {
            return {credits, credits->getButtonBack()};
        }
        if (shown(about)) {
            return {about, about->getButtonAboutOk()};
        }
    }
    return {this, nullptr};
}

void NXSettingsLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        keyTarget().panel->pressFocusButton();
    }
}

void NXSettingsLayer::onKeyBack(bool pressed) {
    if (!pressed) {
        return;
    }
    const KeyTarget target = keyTarget();
    if (target.back != nullptr) {
        target.back->sendActionsForControlEvents(kPressControlEvent);
    } else {
        target.panel->pressFocusButton();
    }
}

void NXSettingsLayer::onKeyLeft(bool pressed) {
    if (pressed) {
        keyTarget().panel->moveFocus(false);
    }
}

void NXSettingsLayer::onKeyRight(bool pressed) {
    if (pressed) {
        keyTarget().panel->moveFocus(true);
    }
}

gx::extension::GxControlButton* NXSettingsLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                    bool forward) {
    NXAboutNode* about = getNodeAbout();
    if (shown(about)) {
        return about->getNextFocusButton(current, forward);
    }
    NXOptionsNode* options = getNodeOptions();
    if (shown(options)) {
        return options->getNextFocusButton(current, forward);
    }
    return current;
}

}  // namespace noxvale
