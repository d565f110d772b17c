/*
 * Binds the credits screen's buttonBack and labelCredits members by name and sends a press of Back
 * to its builder; any other sender gets no action.
 */
#include "screens/NXCreditsLayerBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

NXCreditsLayerBase::~NXCreditsLayerBase() {
    // The pointers are only cleared; nothing is released here.
    buttonBack_ = nullptr;
    labelCredits_ = nullptr;
}

gx::GxAction* NXCreditsLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                             unsigned int controlEvent) {
    return sender == buttonBack_ ? createPressButtonBackAction(controlEvent) : nullptr;
}

bool NXCreditsLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonBack", node, buttonBack_) || bindMember(name, "labelCredits", node, labelCredits_);
}

}  // namespace noxvale
