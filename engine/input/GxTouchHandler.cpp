#include "engine/input/GxTouchHandler.h"

#include "engine/core/GxSet.h"
#include "engine/input/GxDelegateObject.h"
#include "engine/input/GxTouchDelegate.h"

namespace gx {

GxTouchHandler::~GxTouchHandler() {
    if (delegateObject_ != nullptr) {
        delegateObject_->release();
    }
}

bool GxTouchHandler::initWithDelegate(GxTouchDelegate* delegate, int priority) {
    delegateObject_ = retainDelegateObject(delegate, delegateObject_);
    delegate_ = delegate;
    priority_ = priority;
    return true;
}

GxStandardTouchHandler* GxStandardTouchHandler::handlerWithDelegate(GxTouchDelegate* delegate, int priority) {
    auto* handler = new GxStandardTouchHandler();
    handler->initWithDelegate(delegate, priority);
    handler->autorelease();
    return handler;
}

GxTargetedTouchHandler::~GxTargetedTouchHandler() {
    if (claimedTouches_ != nullptr) {
        claimedTouches_->release();
    }
}

GxTargetedTouchHandler* GxTargetedTouchHandler::handlerWithDelegate(GxTouchDelegate* delegate, int priority,
                                                                    bool swallows) {
    auto* handler = new GxTargetedTouchHandler();
    handler->initWithDelegate(delegate, priority, swallows);
    handler->autorelease();
    return handler;
}

bool GxTargetedTouchHandler::initWithDelegate(GxTouchDelegate* delegate, int priority, bool swallows) {
    GxTouchHandler::initWithDelegate(delegate, priority);
    if (claimedTouches_ != nullptr) {
        claimedTouches_->release();
    }
    claimedTouches_ = new GxSet();
    swallowsTouches_ = swallows;
    return true;
}

}  // namespace gx
