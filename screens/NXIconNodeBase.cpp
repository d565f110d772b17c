/*
 * Routes the badge document's press to the subclass and binds its one member, the button named
 * "button". Presses from any other sender give no action.
 */
#include "screens/NXIconNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXIconNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                         unsigned int controlEvent) {
    if (sender == button_) {
        return createPressButtonAction(controlEvent);
    }
    return nullptr;
}

bool NXIconNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Members meant for another target are refused.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "button", node, button_);
}

}  // namespace noxvale
