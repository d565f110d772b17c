/*
 * Runs a callback on a holder object: create builds and autoreleases the action, update ignores
 * its progress and calls execute, and a copy retains the same holder and reuses the same callback.
 */
#include "engine/scene/GxCallFunc.h"

namespace gx {

GxCallFunc::~GxCallFunc() {
    gxReleaseIfHeld(selectorTarget_);
}

GxCallFunc* GxCallFunc::create(GxObject* selectorTarget, SEL_CallFunc callback) {
    auto* action = new GxCallFunc();
    action->initWithTarget(selectorTarget);
    action->callFunc_ = callback;
    action->autorelease();
    return action;
}

bool GxCallFunc::initWithTarget(GxObject* selectorTarget) {
    gxReplaceRetained(selectorTarget_, selectorTarget);
    return true;
}

void GxCallFunc::execute() {
    if (callFunc_ != nullptr && selectorTarget_ != nullptr) {
        (selectorTarget_->*callFunc_)();
    }
}

// The base copy fills in the inherited state of this same copy object, and only then are the
// holder and callback set on it.
GxObject* GxCallFunc::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxCallFunc>(zone, ownZone);
    GxActionInstant::copyWithZone(zone);
    copy->initWithTarget(selectorTarget_);
    copy->callFunc_ = callFunc_;
    return copy;
}

void GxCallFunc::update(float) {
    execute();
}

}  // namespace gx
