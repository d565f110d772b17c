/*
 * Gives the stages screen's document members their pointers and turns presses of Back, Next and
 * Previous into the subclass's actions.
 */
#include "screens/NXStagesLayerBase.h"

#include "screens/NXMemberBinding.h"
#include "screens/NXStageNode.h"

namespace noxvale {

gx::GxAction* NXStagesLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                            unsigned int controlEvent) {
    // Senders are matched in the order Back, Next, Previous. The tile buttons and any other sender
    // get null here.
    if (sender == buttonBack_) {
        return createPressButtonBackAction(controlEvent);
    }
    if (sender == buttonNext_) {
        return createPressButtonNextAction(controlEvent);
    }
    if (sender == buttonPrevious_) {
        return createPressButtonPreviousAction(controlEvent);
    }
    return nullptr;
}

bool NXStagesLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // Eleven names are tried. The || chain stops at the first call that returns true, and false
    // comes back for another target or for a name that no call takes.
    return bindMember(name, "buttonBack", node, buttonBack_) || bindMember(name, "buttonNext", node, buttonNext_) ||
           bindMember(name, "buttonPrevious", node, buttonPrevious_) ||
           bindMember(name, "labelBadgesTotal", node, labelBadgesTotal_) ||
           bindMember(name, "labelBadgesUnlock", node, labelBadgesUnlock_) ||
           bindMember(name, "labelName", node, labelName_) || bindMember(name, "labelScore", node, labelScore_) ||
           bindMember(name, "nodeStage01", node, nodeStage01_) || bindMember(name, "nodeStage02", node, nodeStage02_) ||
           bindMember(name, "nodeStage03", node, nodeStage03_) || bindMember(name, "nodeStage04", node, nodeStage04_);
}

}  // namespace noxvale
