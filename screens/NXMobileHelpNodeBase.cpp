/*
 * Answers the document reader for the on-screen controls' help by binding its two labels, which
 * take their names as text keys, and gives every button press no action.
 */
#include "screens/NXMobileHelpNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXMobileHelpNodeBase::createPressActionForButton(gx::extension::GxControlButton*, unsigned int) {
    return nullptr;
}

bool NXMobileHelpNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "labelHelpMobileJump", node, labelHelpMobileJump_) ||
           bindMember(name, "labelHelpMobileWalk", node, labelHelpMobileWalk_);
}

}  // namespace noxvale
