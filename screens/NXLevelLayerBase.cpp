/*
 * Binds the level document's members to the base's pointers and turns presses of its two buttons
 * into the subclass's actions. The reader calls onAssignGuiMemberVariable once per named member.
 * Later, each press is dispatched by the sender's identity.
 */
#include "screens/NXLevelLayerBase.h"

#include "engine/scene/GxLayerColor.h"
#include "game/NXLeveleditorNode.h"
#include "screens/NXControllerNode.h"
#include "screens/NXMemberBinding.h"
#include "screens/NXPauseNode.h"

#include <cstring>

namespace noxvale {

gx::GxAction* NXLevelLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                           unsigned int controlEvent) {
    // Senders are matched by pointer, so only the two bound buttons give an action.
    if (sender == buttonDebug_) {
        return createPressButtonDebugAction(controlEvent);
    }
    if (sender == buttonPause_) {
        return createPressButtonPauseAction(controlEvent);
    }
    return nullptr;
}

bool NXLevelLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The counters and the pause button's container, whatever its class.
    if (name != nullptr && std::strcmp(name, "nodeInformations") == 0) {
        // Stored as a plain node, with no class check.
        nodeInformations_ = node;
        return true;
    }
    // The chain stops at the first bindMember that takes the name and gives false when none does.
    return bindMember(name, "buttonDebug", node, buttonDebug_) ||
           bindMember(name, "buttonPause", node, buttonPause_) ||
           bindMember(name, "labelLevelAtom", node, labelLevelAtom_) ||
           bindMember(name, "labelLevelMolecule", node, labelLevelMolecule_) ||
           bindMember(name, "labelLevelTime", node, labelLevelTime_) ||
           bindMember(name, "nodeController", node, nodeController_) ||
           bindMember(name, "nodeLeveleditor", node, nodeLeveleditor_) ||
           bindMember(name, "nodePause", node, nodePause_) ||
           bindMember(name, "nodeTransition", node, nodeTransition_);
}

}  // namespace noxvale
