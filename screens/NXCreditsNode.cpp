/*
 * Makes the credits panel hide its covered node while it shows, leaves the back key to the holding
 * screen, and closes the panel on Back.
 */
#include "screens/NXCreditsNode.h"

#include "screens/NXFunctionalAction.h"

namespace noxvale {

NXCreditsNode::~NXCreditsNode() {
    hiddenNode_ = nullptr;
}

void NXCreditsNode::setVisible(bool visible) {
    if (hiddenNode_ != nullptr) {
        hiddenNode_->setVisible(!visible);
    }
    NXCreditsNodeBase::setVisible(visible);
}

void NXCreditsNode::onEnterTransitionDidFinish() {
    NXCreditsNodeBase::onEnterTransitionDidFinish();
    setKeypadEnabled(false);
}

gx::GxAction* NXCreditsNode::createPressButtonBackAction(unsigned int) {
    // Closing goes through setVisible, so the covered node shows again.
    return createCallFuncAction([this](gx::GxObject*) { setVisible(false); }, nullptr);
}

}  // namespace noxvale
