/*
 * Chooses which explanation of the controls the help panel shows, ties the holder's node to the
 * panel's visibility, and makes Back hide the panel.
 */
#include "screens/NXHelpNode.h"

#include "game/NXApplicationContext.h"
#include "screens/NXDesktopHelpNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXMobileHelpNode.h"

namespace noxvale {

NXHelpNode::~NXHelpNode() {
    // Drops the pointer without releasing it.
    hiddenNode_ = nullptr;
}

void NXHelpNode::onEnterBefore() {
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    // Without an application context, the desktop explanation shows.
    const bool mobile = context != nullptr && context->isMobile();
    if (NXMobileHelpNode* touch = getNodeHelpMobile()) {
        touch->setVisible(mobile);
    }
    if (NXDesktopHelpNode* keys = getNodeHelpDesktop()) {
        keys->setVisible(!mobile);
    }
}

void NXHelpNode::setVisible(bool visible) {
    // Runs on every call, even when the visibility does not change, so the holder's node is always
    // set opposite to the panel.
    if (hiddenNode_ != nullptr) {
        hiddenNode_->setVisible(!visible);
    }
    NXHelpNodeBase::setVisible(visible);
}

gx::GxAction* NXHelpNode::createPressButtonBackAction(unsigned int) {
    // The action captures this as a raw pointer; when it runs, it hides the panel and so shows the
    // holder's node.
    return createCallFuncAction([this](gx::GxObject*) { setVisible(false); }, nullptr);
}

}  // namespace noxvale
