/*
 * Binds the final screen's Back button and text from its document and hands a press of Back to the
 * subclass's factory; any other sender gets a null action.
 */
#include "screens/NXFinalLayerBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

// Clears the two pointers on destruction; nothing is released here.
NXFinalLayerBase::~NXFinalLayerBase() {
    buttonBack_ = nullptr;
    labelFinal_ = nullptr;
}

gx::GxAction* NXFinalLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                           unsigned int controlEvent) {
    return sender == buttonBack_ ? createPressButtonBackAction(controlEvent) : nullptr;
}

bool NXFinalLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Members addressed to another object are not bound here, and false is returned.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonBack", node, buttonBack_) || bindMember(name, "labelFinal", node, labelFinal_);
}

}  // namespace noxvale
