/*
 * Gives the walk indicator's two buttons their pointers and routes a press of either button to its
 * own pure virtual action.
 */
#include "screens/NXWalkControllerNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXWalkControllerNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                                   unsigned int controlEvent) {
    // Left is matched before right, and any other sender gets null.
    if (sender == buttonLeft_) {
        return createPressButtonLeftAction(controlEvent);
    }
    if (sender == buttonRight_) {
        return createPressButtonRightAction(controlEvent);
    }
    return nullptr;
}

bool NXWalkControllerNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // False comes back for another target or for a name that neither call takes.
    return bindMember(name, "buttonLeft", node, buttonLeft_) || bindMember(name, "buttonRight", node, buttonRight_);
}

}  // namespace noxvale
