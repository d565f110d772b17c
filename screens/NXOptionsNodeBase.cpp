/*
 * Connects the options panel's document to its member fields and routes button presses to the
 * subclass. While loading, the loader offers each named member through onAssignGuiMemberVariable,
 * which stores it in the matching field. Later, createPressActionForButton compares the pressing
 * button's pointer with those fields to pick one of the seven press hooks.
 */
#include "screens/NXOptionsNodeBase.h"

#include "screens/NXConfirmNode.h"
#include "screens/NXHelpNode.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXOptionsNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                            unsigned int controlEvent) {
    // The checks run in field order, and the first field equal to sender decides. A sender that is
    // none of the seven gets null, and no action runs.
    if (sender == buttonOptions01L_) {
        return createPressButtonOptions01LAction(controlEvent);
    }
    if (sender == buttonOptions01R_) {
        return createPressButtonOptions01RAction(controlEvent);
    }
    if (sender == buttonOptions02L_) {
        return createPressButtonOptions02LAction(controlEvent);
    }
    if (sender == buttonOptions02R_) {
        return createPressButtonOptions02RAction(controlEvent);
    }
    if (sender == buttonOptionsHelp_) {
        return createPressButtonOptionsHelpAction(controlEvent);
    }
    if (sender == buttonOptionsOk_) {
        return createPressButtonOptionsOkAction(controlEvent);
    }
    if (sender == buttonOptionsReset_) {
        return createPressButtonOptionsResetAction(controlEvent);
    }
    return nullptr;
}

bool NXOptionsNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Only assignments aimed at this node are taken; any other target returns false, as unhandled.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The chain stops at the first bindMember that succeeds. How names are matched and nodes are
    // typed is up to bindMember. A name matching none of these twenty members returns false.
    return bindMember(name, "buttonOptions01L", node, buttonOptions01L_) ||
           bindMember(name, "buttonOptions01R", node, buttonOptions01R_) ||
           bindMember(name, "buttonOptions02L", node, buttonOptions02L_) ||
           bindMember(name, "buttonOptions02R", node, buttonOptions02R_) ||
           bindMember(name, "buttonOptionsHelp", node, buttonOptionsHelp_) ||
           bindMember(name, "buttonOptionsOk", node, buttonOptionsOk_) ||
           bindMember(name, "buttonOptionsReset", node, buttonOptionsReset_) ||
           bindMember(name, "labelOptions01", node, labelOptions01_) ||
           bindMember(name, "labelOptions01L", node, labelOptions01L_) ||
           bindMember(name, "labelOptions01R", node, labelOptions01R_) ||
           bindMember(name, "labelOptions02", node, labelOptions02_) ||
           bindMember(name, "labelOptions02L", node, labelOptions02L_) ||
           bindMember(name, "labelOptions02R", node, labelOptions02R_) ||
           bindMember(name, "labelOptionsHelp", node, labelOptionsHelp_) ||
           bindMember(name, "labelOptionsOk", node, labelOptionsOk_) ||
           bindMember(name, "labelOptionsReset", node, labelOptionsReset_) ||
           bindMember(name, "labelOptionsTitle", node, labelOptionsTitle_) ||
           bindMember(name, "nodeConfirm", node, nodeConfirm_) || bindMember(name, "nodeHelp", node, nodeHelp_) ||
           bindMember(name, "nodeMain", node, nodeMain_);
}

}  // namespace noxvale
