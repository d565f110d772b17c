#include "engine/input/GxKeypadHandler.h"

#include "engine/input/GxKeypadDelegate.h"

namespace gx {

GxKeypadHandler::~GxKeypadHandler() {
    if (delegateObject_ != nullptr) {
        delegateObject_->release();
    }
}

GxKeypadHandler* GxKeypadHandler::handlerWithDelegate(GxKeypadDelegate* delegate) {
    auto* handler = new GxKeypadHandler();
    if (!handler->initWithDelegate(delegate)) {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool GxKeypadHandler::initWithDelegate(GxKeypadDelegate* delegate) {
    GxObject* newObject = dynamic_cast<GxObject*>(delegate);
    if (newObject != nullptr) {
        newObject->retain();
    }
    if (delegateObject_ != nullptr) {
        delegateObject_->release();
    }
    delegate_ = delegate;
    delegateObject_ = newObject;
    return true;
}

}  // namespace gx
