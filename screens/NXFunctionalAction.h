#pragma once

#include "engine/scene/GxNode.h"

#include <functional>

namespace gx {
class GxCallFunc;
}

namespace noxvale {

// Carries one of the game's std::function callbacks into a call-function action: the action
// retains this node, the node keeps the function. The target is handed to the function as given
// and is not retained.
class NXFunctionalAction : public gx::GxNode {
public:
    using Function = std::function<void(gx::GxObject*)>;

    static NXFunctionalAction* create();
    // A call-function action that runs `function` (a copy) with `target`.
    static gx::GxCallFunc* createCallFunc(const Function& function, gx::GxObject* target);

    virtual Function getFunction() { return function_; }
    virtual void setFunction(const Function& function) { function_ = function; }
    virtual gx::GxObject* getTarget() { return target_; }
    virtual void setTarget(gx::GxObject* target) { target_ = target; }

    // What the call-function action calls; an empty function throws std::bad_function_call.
    void execute();

private:
    Function function_;
    gx::GxObject* target_ = nullptr;  // not retained
};

// A call-function action running `function` with `target`; the game's button and delayed steps.
gx::GxCallFunc* createCallFuncAction(const NXFunctionalAction::Function& function, gx::GxObject* target);

}  // namespace noxvale
