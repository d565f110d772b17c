/*
 * Sends a press of the help panel's only button, Back, to the subclass's factory and binds the
 * panel's nine document members by name. A press from any other sender makes no action.
 */
#include "screens/NXHelpNodeBase.h"

#include "screens/NXDesktopHelpNode.h"
#include "screens/NXMemberBinding.h"
#include "screens/NXMobileHelpNode.h"

namespace noxvale {

gx::GxAction* NXHelpNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                         unsigned int controlEvent) {
    if (sender == buttonBack_) {
        return createPressButtonBackAction(controlEvent);
    }
    return nullptr;
}

bool NXHelpNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Members addressed to another object are not bound here, and false is returned.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The chain stops at the first bindMember that returns true; false means the name matched none
    // of these nine.
    return bindMember(name, "buttonBack", node, buttonBack_) ||
           bindMember(name, "labelHelpAtom", node, labelHelpAtom_) ||
           bindMember(name, "labelHelpDescription", node, labelHelpDescription_) ||
           bindMember(name, "labelHelpFooter", node, labelHelpFooter_) ||
           bindMember(name, "labelHelpMolecule", node, labelHelpMolecule_) ||
           bindMember(name, "labelHelpTime", node, labelHelpTime_) ||
           bindMember(name, "labelHelpTitle", node, labelHelpTitle_) ||
           bindMember(name, "nodeHelpDesktop", node, nodeHelpDesktop_) ||
           bindMember(name, "nodeHelpMobile", node, nodeHelpMobile_);
}

}  // namespace noxvale
