/*
 * Builds the dispatcher's registration records: the base handler retains the delegate's
 * reference-counted object through retainDelegateObject and stores the raw delegate and its
 * priority, and the targeted handler adds a new set for claimed touches and the swallow flag. Each
 * handlerWithDelegate factory returns an autoreleased handler, so a caller that keeps one must
 * retain it.
 */
#include "engine/input/GxTouchHandler.h"

#include "engine/core/GxSet.h"
#include "engine/input/GxDelegateObject.h"
#include "engine/input/GxTouchDelegate.h"

namespace gx {

GxTouchHandler::~GxTouchHandler() {
    gxReleaseIfHeld(delegateObject_);
}

bool GxTouchHandler::initWithDelegate(GxTouchDelegate* delegate, int priority) {
    // The object held so far is passed in, and the result replaces it.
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
    gxReleaseIfHeld(claimedTouches_);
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
    // Any earlier set is released first, so a handler set up again starts with no claimed touches.
    gxReleaseIfHeld(claimedTouches_);
    claimedTouches_ = new GxSet();
    swallowsTouches_ = swallows;
    return true;
}

}  // namespace gx
