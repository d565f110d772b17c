/*
 * Routes presses of the HQ, LQ and MQ buttons to their three builders and binds the display
 * screen's three buttons and four labels by name.
 */
#include "screens/NXDisplayLayerBase.h"

#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXDisplayLayerBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                             unsigned int controlEvent) {
    if (sender == buttonHQ_) {
        return createPressButtonHQAction(controlEvent);
    }
    if (sender == buttonLQ_) {
        return createPressButtonLQAction(controlEvent);
    }
    if (sender == buttonMQ_) {
        return createPressButtonMQAction(controlEvent);
    }
    // A sender that is none of the three buttons gets no action.
    return nullptr;
}

bool NXDisplayLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Only members meant for this layer bind, and the || chain stops at the first name that
    // matches.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonHQ", node, buttonHQ_) || bindMember(name, "buttonLQ", node, buttonLQ_) ||
           bindMember(name, "buttonMQ", node, buttonMQ_) ||
           bindMember(name, "labelDisplayTitle", node, labelDisplayTitle_) ||
           bindMember(name, "labelHQ", node, labelHQ_) || bindMember(name, "labelLQ", node, labelLQ_) ||
           bindMember(name, "labelMQ", node, labelMQ_);
}

}  // namespace noxvale
