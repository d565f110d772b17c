/*
 * Gives the story screen's document members their pointers and routes presses of its one button to
 * createPressButtonAction.
 */
#include "screens/NXStoryLayerBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXStoryLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                           unsigned int controlEvent) {
    // Any other sender gets null.
    return sender == button_ ? createPressButtonAction(controlEvent) : nullptr;
}

bool NXStoryLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // The || chain stops at the first call that returns true. False comes back for another target
    // or for an unmatched name.
    return bindMember(name, "button", node, button_) || bindMember(name, "label01", node, label01_) ||
           bindMember(name, "label03", node, label03_) || bindMember(name, "label04", node, label04_) ||
           bindMember(name, "label05", node, label05_) || bindMember(name, "label06", node, label06_) ||
           bindMember(name, "label07", node, label07_) || bindMember(name, "label08", node, label08_) ||
           bindMember(name, "label09", node, label09_) || bindMember(name, "label10", node, label10_);
}

}  // namespace noxvale
