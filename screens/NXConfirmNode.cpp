/*
 * Gives the yes/no question its behaviour. No builds an action that hides the question, and Yes
 * hands out a fresh copy of the retained Yes action. Showing or hiding the question flips the
 * owner's hidden node the other way.
 */
#include "screens/NXConfirmNode.h"

#include "engine/scene/GxAction.h"
#include "screens/NXFunctionalAction.h"

namespace noxvale {

NXConfirmNode::~NXConfirmNode() {
    // Only the retained Yes action is released; the hidden node is just forgotten.
    hiddenNode_ = nullptr;
    gx::gxReleaseIfHeld(yesAction_);
    yesAction_ = nullptr;
}

void NXConfirmNode::setYesAction(gx::GxAction* action) {
    // Setting the action already held changes nothing.
    if (action != yesAction_) {
        gx::gxReplaceRetained(yesAction_, action);
    }
}

gx::extension::GxControlButton* NXConfirmNode::getNextFocusButton(gx::extension::GxControlButton* current, bool) {
    if (current == getButtonNo()) {
        return getButtonYes();
    }
    if (current == getButtonYes()) {
        return getButtonNo();
    }
    // A button that is neither No nor Yes keeps the focus.
    return current;
}

void NXConfirmNode::setVisible(bool visible) {
    if (hiddenNode_ != nullptr) {
        hiddenNode_->setVisible(!visible);
    }
    NXConfirmNodeBase::setVisible(visible);
}

gx::GxAction* NXConfirmNode::createPressButtonNoAction(unsigned int) {
    // Hiding goes through setVisible above, so the hidden node shows again when the question
    // closes.
    return createCallFuncAction([this](gx::GxObject*) { setVisible(false); }, nullptr);
}

gx::GxAction* NXConfirmNode::createPressButtonYesAction(unsigned int controlEvent) {
    if (yesAction_ == nullptr) {
        return createPressButtonNoAction(controlEvent);
    }
    auto* copy = static_cast<gx::GxAction*>(yesAction_->copy());
    copy->autorelease();
    return copy;
}

}  // namespace noxvale
