/*
 * Runs the settings screen. On entering, it plays the home music, shows one of its two panels
 * according to mode_, gives the options panel an Ok action back to the welcome scene, and
 * schedules one-step actions that settle each panel's highlights. Every key goes through
 * keyTarget, which picks the innermost visible panel of the mode and that panel's back button.
 * Left, right and validate go to that panel's focus handling, and back presses its back button.
 */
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

// A null node counts as hidden, so a document without a sub-panel falls through to the outer
// panel.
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
        // With mode_ true the options panel shows and the about panel hides, and the reverse with
        // false; a panel missing from the document is left alone.
        options->setVisible(mode_);
    }
    if (about != nullptr) {
        about->setVisible(!mode_);
    }
    // At the next action step, when both panels have come on stage: each panel lights its focused
    // button alone, Ok unless a key of the screen's first frame has moved the focus already.
    runCallFuncAction(
        this,
        [options](gx::GxObject*) {
            if (options != nullptr) {
                highlight(options->getButtonOptionsOk(), false);
                highlight(options->getButtonOptionsHelp(), false);
                highlight(options->getButtonOptionsReset(), false);
                // The focused button is lit last, so it stays lit even when it is one of the three
                // just cleared; a null focus button leaves all three unlit.
                highlight(options->getFocusButton(), true);
            }
        },
        nullptr);
    runCallFuncAction(
        this,
        [about](gx::GxObject*) {
            if (about != nullptr) {
                highlight(about->getButtonAboutRate(), false);
                highlight(about->getButtonAboutCredits(), false);
                highlight(about->getButtonAboutOk(), false);
                highlight(about->getFocusButton(), true);
            }
        },
        nullptr);
}

// By the screen's mode rather than by what is visible: the options panel hides one action step after
// the screen enters, and a key in that first frame must not reach it behind the about panel.
NXSettingsLayer::KeyTarget NXSettingsLayer::keyTarget() {
    if (mode_) {
        if (NXOptionsNode* options = getNodeOptions()) {
            NXConfirmNode* question = options->getNodeConfirm();
            if (shown(question)) {
                // Checked in order of stacking: the question first, then help, then the options
                // panel itself. A question's back key answers No.
                return {question, question->getButtonNo()};
            }
            NXHelpNode* help = options->getNodeHelp();
            if (shown(help)) {
                return {help, help->getButtonBack()};
            }
            return {options, options->getButtonOptionsOk()};
        }
    } else if (NXAboutNode* about = getNodeAbout()) {
        NXCreditsNode* credits = about->getNodeCredits();
        if (shown(credits)) {
            return {credits, credits->getButtonBack()};
        }
        return {about, about->getButtonAboutOk()};
    }
    // Only when the mode's panel is missing. The screen itself then takes the keys, and onKeyBack
    // falls back to pressFocusButton.
    return {this, nullptr};
}

void NXSettingsLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        // The panel is never null: keyTarget returns this screen when the document lacks the
        // mode's panel.
        keyTarget().panel->pressFocusButton();
    }
}

void NXSettingsLayer::onKeyBack(bool pressed) {
    if (!pressed) {
        return;
    }
    const KeyTarget target = keyTarget();
    // The back button is null in the fallback case, or when a panel's getter gives none. The
    // panel's focused button is pressed instead.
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
    // If the mode's panel is missing, the current button is given back unchanged, so the focus
    // stays where it is.
    if (!mode_ && about != nullptr) {
        return about->getNextFocusButton(current, forward);
    }
    NXOptionsNode* options = getNodeOptions();
    if (mode_ && options != nullptr) {
        return options->getNextFocusButton(current, forward);
    }
    return current;
}

}  // namespace noxvale
