#pragma once

#include "engine/core/GxTypeInfo.h"
#include "engine/scene/GxCallFunc.h"

namespace gx {

class GxNode;

// A member function of the callback holder's class that takes the node the action runs on.
typedef void (GxObject::*SEL_CallFuncN)(GxNode*);

// Call-function action that passes its target node to the callback; the timeline's callback
// keyframes use it.
class GxCallFuncN : public GxCallFunc, public TypeInfo {
public:
    static GxCallFuncN* create(GxObject* selectorTarget, SEL_CallFuncN callback);
    virtual bool initWithTarget(GxObject* selectorTarget, SEL_CallFuncN callback);
    using GxCallFunc::initWithTarget;

    // The tag of the call-function action family (the hash of its base class's type name).
    uint32_t getClassTypeInfo() override;

    GxObject* copyWithZone(GxZone* zone) override;
    void execute() override;

private:
    SEL_CallFuncN callFuncN_ = nullptr;
};

}  // namespace gx
