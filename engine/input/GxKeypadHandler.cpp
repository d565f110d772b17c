#include "engine/input/GxKeypadHandler.h"

#include "engine/input/GxDelegateObject.h"
#include "engine/input/GxKeypadDelegate.h"

namespace gx {

GxKeypadHandler::~GxKeypadHandler() {
    if (delegateObject_ != nullptr) {
        delegateObject_->release();
    }
}

GxKeypadHandler* GxKeypadHandler::handlerWithDelegate(GxKeypadDelegate* delegate) {
    auto* handler = new GxKeypadHandler();
    return gxAutoreleaseIfInitialized(handler, handler->initWithDelegate(delegate));
}

bool GxKeypadHandler::initWithDelegate(GxKeypadDelegate* delegate) {
    delegateObject_ = retainDelegateObject(delegate, delegateObject_);
    delegate_ = delegate;
    return true;
}

}  // namespace gx
