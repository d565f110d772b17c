/*
 * Gives a stage tile's document members their pointers and routes the tile's button press to the
 * subclass's createPressButtonAction.
 */
#include "screens/NXStageNodeBase.h"

#include "engine/content/GxSprite.h"
#include "screens/NXIconNode.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXStageNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                          unsigned int controlEvent) {
    // Presses from any other sender get no action.
    if (sender == button_) {
        return createPressButtonAction(controlEvent);
    }
    return nullptr;
}

bool NXStageNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The || chain stops at the first call that returns true. False comes back when the target is
    // another object or when no name matches.
    return bindMember(name, "button", node, button_) || bindMember(name, "labelStageName", node, labelStageName_) ||
           bindMember(name, "labelStageScore", node, labelStageScore_) ||
           bindMember(name, "nodeAtom", node, nodeAtom_) || bindMember(name, "nodeMolecule", node, nodeMolecule_) ||
           bindMember(name, "nodeTime", node, nodeTime_) || bindMember(name, "spriteLock", node, spriteLock_);
}

}  // namespace noxvale
