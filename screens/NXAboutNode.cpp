/*
 * Gives the about panel its behaviour on top of the members its base binds from the document. Each
 * press factory returns an action that opens a link page, shows the credits panel or replaces the
 * scene with the welcome screen. Focus moves among three buttons unless the credits panel is
 * showing, which then takes over. `onEnterBefore` puts the panel back on its main content each
 * time it is entered.
 */
#include "screens/NXAboutNode.h"

#include "game/NXUrlOpening.h"
#include "screens/NXActions.h"
#include "screens/NXCreditsNode.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXFunctionalAction.h"

namespace noxvale {

gx::extension::GxControlButton* NXAboutNode::getNextFocusButton(gx::extension::GxControlButton* current, bool forward) {
    NXCreditsNode* credits = getNodeCredits();
    // While the credits panel shows, its own buttons take the focus, so this panel's cycle is
    // bypassed.
    if (credits != nullptr && credits->isVisible()) {
        return credits->getNextFocusButton(current, forward);
    }
    // The order of the list sets the order of the cycle; the link buttons are left out of it.
    return nextInFocusCycle({getButtonAboutOk(), getButtonAboutRate(), getButtonAboutCredits()}, current, forward);
}

void NXAboutNode::onEnterBefore() {
    // Each entry starts on the main content, whatever state the panel was left in; a member
    // missing from the document is simply skipped.
    if (NXCreditsNode* credits = getNodeCredits()) {
        credits->setVisible(false);
    }
    if (gx::GxNode* main = getNodeMain()) {
        main->setVisible(true);
    }
}

gx::GxAction* NXAboutNode::createOpenPageAction(NXAboutLink link) {
    // The link is captured by value, and the address is looked up and opened only when the action
    // runs. `openURL`'s result is ignored, so a refused or failed open leaves no trace here.
    return createCallFuncAction([link](gx::GxObject*) { openURL(aboutAddress(link)); }, nullptr);
}

gx::GxAction* NXAboutNode::createPressButtonAboutCreditsAction(unsigned int) {
    return createCallFuncAction(
        [this](gx::GxObject*) {
            if (NXCreditsNode* credits = getNodeCredits()) {
                // The credits panel is handed the main content before it becomes visible. `this`
                // is captured, so the action must not run after the node is gone.
                credits->setHiddenNode(getNodeMain());
                credits->setVisible(true);
            }
        },
        nullptr);
}

gx::GxAction* NXAboutNode::createPressButtonAboutOkAction(unsigned int) {
    // Ok leaves the settings screen altogether and replaces the scene with the welcome screen.
    return NXActions::createShowWelcomeSceneAction();
}

gx::GxAction* NXAboutNode::createPressButtonAboutRateAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::rate);
}

gx::GxAction* NXAboutNode::createPressButtonAppsOvelinAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::appsOvelin);
}

gx::GxAction* NXAboutNode::createPressButtonAppsQT5Action(unsigned int) {
    return createOpenPageAction(NXAboutLink::appsQT5);
}

gx::GxAction* NXAboutNode::createPressButtonAppsSarrowixAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::appsSarrowix);
}

gx::GxAction* NXAboutNode::createPressButtonAppsTemblaAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::appsTembla);
}

gx::GxAction* NXAboutNode::createPressButtonAppsGlimvorAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::appsGlimvor);
}

gx::GxAction* NXAboutNode::createPressButtonFollowFacebookAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::followFacebook);
}

gx::GxAction* NXAboutNode::createPressButtonFollowTwitterAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::followTwitter);
}

gx::GxAction* NXAboutNode::createPressButtonFollowWebAction(unsigned int) {
    return createOpenPageAction(NXAboutLink::followWeb);
}

}  // namespace noxvale
