/*
 * Builds call-function actions around a std::function. A holder node keeps the function and its
 * target, and the engine action calls the holder's execute, which calls the function with that
 * target.
 */
#include "screens/NXFunctionalAction.h"

#include "engine/scene/GxCallFunc.h"

namespace noxvale {

NXFunctionalAction* NXFunctionalAction::create() {
    auto* action = new NXFunctionalAction();
    // A failed init releases the new node and gives null.
    if (!action->init()) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

gx::GxCallFunc* NXFunctionalAction::createCallFunc(const Function& function, gx::GxObject* target) {
    NXFunctionalAction* holder = create();
    // If no holder can be made, no action is made either.
    if (holder == nullptr) {
        return nullptr;
    }
    holder->setFunction(function);
    holder->setTarget(target);
    // execute is cast to the engine's call-function selector type.
    return gx::GxCallFunc::create(holder, static_cast<gx::SEL_CallFunc>(&NXFunctionalAction::execute));
}

void NXFunctionalAction::execute() {
    function_(target_);
}

gx::GxCallFunc* createCallFuncAction(const NXFunctionalAction::Function& function, gx::GxObject* target) {
    return NXFunctionalAction::createCallFunc(function, target);
}

}  // namespace noxvale
