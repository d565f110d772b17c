/*
 * Holds one target, a member action and an event, and calls that action on the target when a
 * control fires; the target pointer is stored as given.
 */
#include "engine/ui/GxInvocation.h"

namespace gx::extension {

GxInvocation::GxInvocation(GxObject* target, SEL_GxControlHandler action, GxControlEvent controlEvent)
    : action_(action), target_(target), controlEvent_(controlEvent) {}

GxInvocation* GxInvocation::create(GxObject* target, SEL_GxControlHandler action, GxControlEvent controlEvent) {
    auto* invocation = new GxInvocation(target, action, controlEvent);
    // The invocation is returned autoreleased, so whoever keeps it must retain it.
    invocation->autorelease();
    return invocation;
}

void GxInvocation::invoke(GxObject* sender) {
    if (target_ != nullptr && action_ != nullptr) {
        (target_->*action_)(sender, controlEvent_);
    }
}

SEL_GxControlHandler GxInvocation::getAction() { return action_; }

GxObject* GxInvocation::getTarget() { return target_; }

GxControlEvent GxInvocation::getControlEvent() { return controlEvent_; }

}  // namespace gx::extension
