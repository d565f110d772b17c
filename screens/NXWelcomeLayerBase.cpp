/*
 * Routes the welcome layer's button presses and fills its member pointers by name during document
 * loading. A press is matched by pointer against the three bound buttons and handed to the
 * subclass's matching action factory.
 */
#include "screens/NXWelcomeLayerBase.h"

#include "screens/NXConfirmNode.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXWelcomeLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                             unsigned int controlEvent) {
    // Matching is by pointer identity, so it depends on onAssignGuiMemberVariable having bound the
    // buttons first; any other sender gets nullptr.
    if (sender == buttonAbout_) {
        return createPressButtonAboutAction(controlEvent);
    }
    if (sender == buttonOptions_) {
        return createPressButtonOptionsAction(controlEvent);
    }
    if (sender == buttonPlay_) {
        return createPressButtonPlayAction(controlEvent);
    }
    return nullptr;
}

bool NXWelcomeLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Only members aimed at this layer are claimed; the || chain stops at the first bindMember
    // call that returns true.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonAbout", node, buttonAbout_) ||
           bindMember(name, "buttonOptions", node, buttonOptions_) ||
           bindMember(name, "buttonPlay", node, buttonPlay_) ||
           bindMember(name, "labelGameCenter", node, labelGameCenter_) ||
           bindMember(name, "labelPlay", node, labelPlay_) || bindMember(name, "nodeConfirm", node, nodeConfirm_);
}

}  // namespace noxvale
