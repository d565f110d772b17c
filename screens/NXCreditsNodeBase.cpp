/*
 * Routes a press of the panel's Back button to the subclass's builder and binds buttonBack and
 * labelCreditsText by name. Only members meant for this node are taken.
 */
#include "screens/NXCreditsNodeBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXCreditsNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                            unsigned int controlEvent) {
    return sender == buttonBack_ ? createPressButtonBackAction(controlEvent) : nullptr;
}

bool NXCreditsNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonBack", node, buttonBack_) ||
           bindMember(name, "labelCreditsText", node, labelCreditsText_);
}

}  // namespace noxvale
