/*
 * Runs the title screen: it resets the screen on entry, maps Play, About and Options to scene
 * actions, and routes keys and focus either to the screen's own buttons or to the quit question.
 * The question's visibility, read through isConfirmShown, is the one state every key handler
 * consults, and the back key toggles it.
 */
#include "screens/NXWelcomeLayer.h"

#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

namespace {

// The stages screen Play opens.
constexpr unsigned kFirstWorld = 1;

}  // namespace

void NXWelcomeLayer::onEnterBefore() {
    // Hidden on entry, so keyTarget starts with the screen itself whatever visibility the document
    // gave the question.
    if (NXConfirmNode* confirm = getNodeConfirm()) {
        confirm->setVisible(false);
    }
    playScreenMusic(*this, NXScreenMusic::home);
    // This platform has no score service: the score list stays empty and hidden.
    if (NXLabelTTF* scores = getLabelGameCenter()) {
        scores->setString("");
        scores->setVisible(false);
    }
}

gx::GxAction* NXWelcomeLayer::createPressButtonAboutAction(unsigned int) {
    return NXActions::createShowAboutSceneAction();
}

gx::GxAction* NXWelcomeLayer::createPressButtonOptionsAction(unsigned int) {
    return NXActions::createShowOptionsSceneAction();
}

gx::GxAction* NXWelcomeLayer::createPressButtonPlayAction(unsigned int) {
    return NXActions::createShowStagesSceneAction(kFirstWorld);
}

void NXWelcomeLayer::showExitConfirm() {
    if (NXConfirmNode* confirm = getNodeConfirm()) {
        // The Yes action is set again each time, before the question shows.
        confirm->setYesAction(NXActions::createExitApplicationAction());
        confirm->setVisible(true);
    }
}

bool NXWelcomeLayer::isConfirmShown() {
    NXConfirmNode* confirm = getNodeConfirm();
    return confirm != nullptr && confirm->isVisible();
}

NXNodeBase& NXWelcomeLayer::keyTarget() {
    // isConfirmShown is true only when getNodeConfirm is non-null, so the dereference has a node.
    if (isConfirmShown()) {
        return *getNodeConfirm();
    }
    return *this;
}

void NXWelcomeLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        keyTarget().pressFocusButton();
    }
}

void NXWelcomeLayer::onKeyBack(bool pressed) {
    if (!pressed) {
        return;
    }
    if (isConfirmShown()) {
        getNodeConfirm()->setVisible(false);
    } else {
        showExitConfirm();
    }
}

void NXWelcomeLayer::onKeyLeft(bool pressed) {
    if (pressed) {
        keyTarget().moveFocus(false);
    }
}

void NXWelcomeLayer::onKeyRight(bool pressed) {
    if (pressed) {
        keyTarget().moveFocus(true);
    }
}

gx::extension::GxControlButton* NXWelcomeLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                   bool forward) {
    // While the question shows, the question's own getNextFocusButton picks the next button
    // instead of the Play, About and Options cycle.
    if (isConfirmShown()) {
        return getNodeConfirm()->getNextFocusButton(current, forward);
    }
    return nextInFocusCycle({getButtonPlay(), getButtonAbout(), getButtonOptions()}, current, forward);
}

}  // namespace noxvale
