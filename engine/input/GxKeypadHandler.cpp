/*
 * Wraps one keypad delegate for the dispatcher's array. It retains the delegate's object for the
 * handler's lifetime and releases it when the handler dies.
 */
#include "engine/input/GxKeypadHandler.h"

#include "engine/input/GxDelegateObject.h"
#include "engine/input/GxKeypadDelegate.h"

namespace gx {

GxKeypadHandler::~GxKeypadHandler() {
    gxReleaseIfHeld(delegateObject_);
}

GxKeypadHandler* GxKeypadHandler::handlerWithDelegate(GxKeypadDelegate* delegate) {
    auto* handler = new GxKeypadHandler();
    return gxAutoreleaseIfInitialized(handler, handler->initWithDelegate(delegate));
}

bool GxKeypadHandler::initWithDelegate(GxKeypadDelegate* delegate) {
    // The dynamic cast yields null when the delegate is not a GxObject; initialisation returns
    // true regardless.
    delegateObject_ = retainDelegateObject(delegate, delegateObject_);
    delegate_ = delegate;
    return true;
}

}  // namespace gx
