/*
 * Binds the help text labelHelpDesktop by name; with no buttons to route, every request for a
 * press action gets none.
 */
#include "screens/NXDesktopHelpNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXDesktopHelpNodeBase::createPressActionForButton(gx::extension::GxControlButton*, unsigned int) {
    return nullptr;
}

bool NXDesktopHelpNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "labelHelpDesktop", node, labelHelpDesktop_);
}

}  // namespace noxvale
