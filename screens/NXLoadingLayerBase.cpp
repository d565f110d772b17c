/*
 * Answers the document reader for the loading screen by binding each named node to its member,
 * with the two labels also taking their names as text keys. A press of the bound button gets the
 * action from createPressButtonAction; a press of any other button gets none.
 */
#include "screens/NXLoadingLayerBase.h"

#include "screens/NXDesktopHelpNode.h"
#include "screens/NXMemberBinding.h"
#include "screens/NXMobileHelpNode.h"

namespace noxvale {

gx::GxAction* NXLoadingLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                             unsigned int controlEvent) {
    if (sender == button_) {
        return createPressButtonAction(controlEvent);
    }
    return nullptr;
}

bool NXLoadingLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Nodes meant for another owner are left unbound here, so the reader can offer them elsewhere.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "button", node, button_) || bindMember(name, "labelReady", node, labelReady_) ||
           bindMember(name, "labelWait", node, labelWait_) ||
           bindMember(name, "nodeBackground", node, nodeBackground_) ||
           bindMember(name, "nodeHelpDesktop", node, nodeHelpDesktop_) ||
           bindMember(name, "nodeHelpMobile", node, nodeHelpMobile_);
}

}  // namespace noxvale
