/*
 * Routes presses of the question's No and Yes buttons to the two actions a subclass builds, and
 * binds the six document members by name.
 */
#include "screens/NXConfirmNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXConfirmNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                            unsigned int controlEvent) {
    if (sender == buttonNo_) {
        return createPressButtonNoAction(controlEvent);
    }
    if (sender == buttonYes_) {
        return createPressButtonYesAction(controlEvent);
    }
    // A sender that is neither button gets no action.
    return nullptr;
}

bool NXConfirmNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Only members meant for this node are taken; the || chain stops at the first name that binds.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonNo", node, buttonNo_) || bindMember(name, "buttonYes", node, buttonYes_) ||
           bindMember(name, "labelConfirmMessage", node, labelConfirmMessage_) ||
           bindMember(name, "labelConfirmNo", node, labelConfirmNo_) ||
           bindMember(name, "labelConfirmTitle", node, labelConfirmTitle_) ||
           bindMember(name, "labelConfirmYes", node, labelConfirmYes_);
}

}  // namespace noxvale
