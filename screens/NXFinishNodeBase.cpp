/*
 * Routes a press of the finish panel's Back, Next or Restart button to the factory a subclass
 * supplies, and binds the panel's document members by name. A sender that matches none of the
 * three buttons gets a null action.
 */
#include "screens/NXFinishNodeBase.h"

#include "screens/NXIconNode.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXFinishNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                           unsigned int controlEvent) {
    // The buttons are checked in the order Back, Next, Restart, and the first match wins.
    if (sender == buttonBack_) {
        return createPressButtonBackAction(controlEvent);
    }
    if (sender == buttonNext_) {
        return createPressButtonNextAction(controlEvent);
    }
    if (sender == buttonRestart_) {
        return createPressButtonRestartAction(controlEvent);
    }
    return nullptr;
}

bool NXFinishNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Members addressed to another object are not bound here, and false is returned.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The || chain stops at the first bindMember that returns true, so each name binds at most one
    // field; false means every call returned false.
    return bindMember(name, "buttonBack", node, buttonBack_) || bindMember(name, "buttonNext", node, buttonNext_) ||
           bindMember(name, "buttonRestart", node, buttonRestart_) ||
           bindMember(name, "labelFinishAtom", node, labelFinishAtom_) ||
           bindMember(name, "labelFinishBack", node, labelFinishBack_) ||
           bindMember(name, "labelFinishMolecule", node, labelFinishMolecule_) ||
           bindMember(name, "labelFinishName", node, labelFinishName_) ||
           bindMember(name, "labelFinishNext", node, labelFinishNext_) ||
           bindMember(name, "labelFinishRecord", node, labelFinishRecord_) ||
           bindMember(name, "labelFinishRestart", node, labelFinishRestart_) ||
           bindMember(name, "labelFinishScore", node, labelFinishScore_) ||
           bindMember(name, "labelFinishTime", node, labelFinishTime_) ||
           bindMember(name, "nodeAtom", node, nodeAtom_) || bindMember(name, "nodeMolecule", node, nodeMolecule_) ||
           bindMember(name, "nodeTime", node, nodeTime_);
}

}  // namespace noxvale
