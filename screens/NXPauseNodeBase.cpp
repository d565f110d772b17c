/*
 * Binds the pause panel's document members and routes presses of its four buttons to the subclass
 * hooks. The sender is matched by pointer, and any other sender gets null.
 */
#include "screens/NXPauseNodeBase.h"

#include "screens/NXFinishNode.h"
#include "screens/NXMemberBinding.h"
#include "screens/NXOptionsNode.h"

namespace noxvale {

gx::GxAction* NXPauseNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                          unsigned int controlEvent) {
    if (sender == buttonExit_) {
        return createPressButtonExitAction(controlEvent);
    }
    if (sender == buttonOptions_) {
        return createPressButtonOptionsAction(controlEvent);
    }
    if (sender == buttonRestart_) {
        return createPressButtonRestartAction(controlEvent);
    }
    if (sender == buttonResume_) {
        return createPressButtonResumeAction(controlEvent);
    }
    return nullptr;
}

// Eleven names are bound: four buttons, four labels, and the finish, menu and options nodes. The
// first bindMember that succeeds ends the chain; an unknown name or another target returns false.
bool NXPauseNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonExit", node, buttonExit_) ||
           bindMember(name, "buttonOptions", node, buttonOptions_) ||
           bindMember(name, "buttonRestart", node, buttonRestart_) ||
           bindMember(name, "buttonResume", node, buttonResume_) ||
           bindMember(name, "labelPauseExit", node, labelPauseExit_) ||
           bindMember(name, "labelPauseOptions", node, labelPauseOptions_) ||
           bindMember(name, "labelPauseRestart", node, labelPauseRestart_) ||
           bindMember(name, "labelPauseResume", node, labelPauseResume_) ||
           bindMember(name, "nodeFinish", node, nodeFinish_) || bindMember(name, "nodeMenu", node, nodeMenu_) ||
           bindMember(name, "nodeOptions", node, nodeOptions_);
}

}  // namespace noxvale
