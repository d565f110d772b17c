/*
 * Holds one registration's target, selector, name, sender filter and handler value, and calls the
 * selector on the target when the centre delivers a post.
 */
#include "engine/core/GxNotificationObserver.h"

namespace gx {

// A null name is stored as empty text, so getName always gives the centre's string comparisons a
// valid string.
GxNotificationObserver::GxNotificationObserver(GxObject* target, SEL_CallFuncO selector, const char* name,
                                               GxObject* object)
    : target_(target), selector_(selector), name_(name != nullptr ? name : ""), object_(object) {}

// Does nothing without a target or selector; the posted object wins over the stored filter when
// both exist.
void GxNotificationObserver::performSelector(GxObject* object) {
    if (target_ == nullptr || selector_ == nullptr) {
        return;
    }
    (target_->*selector_)(object != nullptr ? object : object_);
}

GxObject* GxNotificationObserver::getTarget() {
    return target_;
}

SEL_CallFuncO GxNotificationObserver::getSelector() {
    return selector_;
}

const char* GxNotificationObserver::getName() {
    return name_.c_str();
}

GxObject* GxNotificationObserver::getObject() {
    return object_;
}

int GxNotificationObserver::getHandler() {
    return handler_;
}

void GxNotificationObserver::setHandler(int handler) {
    handler_ = handler;
}

}  // namespace gx
