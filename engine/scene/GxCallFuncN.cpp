#include "engine/scene/GxCallFuncN.h"

namespace gx {

namespace {

// Mangled type name of the call-function base class; its hash is the family's type tag.
constexpr const char* kCallFuncTypeName = "N2gx10GxCallFuncE";

}  // namespace

GxCallFuncN* GxCallFuncN::create(GxObject* selectorTarget, SEL_CallFuncN callback) {
    auto* action = new GxCallFuncN();
    action->initWithTarget(selectorTarget, callback);
    action->autorelease();
    return action;
}

bool GxCallFuncN::initWithTarget(GxObject* selectorTarget, SEL_CallFuncN callback) {
    GxCallFunc::initWithTarget(selectorTarget);
    callFuncN_ = callback;
    return true;
}

uint32_t GxCallFuncN::getClassTypeInfo() {
    static const uint32_t typeTag = getHashCodeByString(kCallFuncTypeName);
    return typeTag;
}

GxObject* GxCallFuncN::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxCallFuncN>(zone, ownZone);
    GxCallFunc::copyWithZone(zone);
    copy->initWithTarget(selectorTarget_, callFuncN_);
    return copy;
}

void GxCallFuncN::execute() {
    if (callFuncN_ != nullptr && selectorTarget_ != nullptr) {
        // Operands are read first: with the sanitizers, GCC 12 miscompiles a member-pointer call whose
        // argument is itself a call.
        GxObject* holder = selectorTarget_;
        GxNode* node = getTarget();
        (holder->*callFuncN_)(node);
    }
}

}  // namespace gx
