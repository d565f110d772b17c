/*
 * Sends a press of the pad's jump button to the subclass's builder and binds buttonJump and
 * nodeWalk by name. Members for other targets and presses of other buttons are left alone.
 */
#include "screens/NXControllerNodeBase.h"

#include "screens/NXMemberBinding.h"
#include "screens/NXWalkControllerNode.h"

namespace noxvale {

gx::GxAction* NXControllerNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                               unsigned int controlEvent) {
    if (sender == buttonJump_) {
        return createPressButtonJumpAction(controlEvent);
    }
    return nullptr;
}

bool NXControllerNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonJump", node, buttonJump_) || bindMember(name, "nodeWalk", node, nodeWalk_);
}

}  // namespace noxvale
