/*
 * Routes soft-keyboard input through one shared instance. Typed text and deletions reach only the
 * attached delegate, while the four keyboard notifications go to each registered delegate in order
 * of registration. A delegate must be added before it can be attached, and removing it also
 * detaches it.
 */
#include "engine/input/GxIMEDispatcher.h"

#include <algorithm>

namespace gx {

GxIMEDispatcher* GxIMEDispatcher::sharedDispatcher() {
    // Function-local static: created on the first call and destroyed at program exit.
    static GxIMEDispatcher dispatcher;
    return &dispatcher;
}

GxIMEDispatcher::~GxIMEDispatcher() {
    delegates_.clear();
    attached_ = nullptr;
}

void GxIMEDispatcher::addDelegate(GxIMEDelegate* delegate) {
    // Null and duplicates are refused, so each delegate appears at most once.
    if (delegate == nullptr || std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end()) {
        return;
    }
    delegates_.push_back(delegate);
}

void GxIMEDispatcher::removeDelegate(GxIMEDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    delegates_.remove(delegate);
    if (attached_ == delegate) {
        attached_ = nullptr;
    }
}

bool GxIMEDispatcher::attachDelegate(GxIMEDelegate* delegate) {
    // Only a registered delegate can become the receiver; attaching another one replaces the
    // previous receiver.
    if (delegate == nullptr || std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) {
        return false;
    }
    attached_ = delegate;
    return true;
}

void GxIMEDispatcher::detachDelegate(GxIMEDelegate* delegate) {
    if (delegate != nullptr && attached_ == delegate) {
        attached_ = nullptr;
    }
}

void GxIMEDispatcher::dispatchInsertText(const char* text, int length) {
    // Null or empty text is dropped before it reaches the delegate.
    if (text == nullptr || length <= 0) {
        return;
    }
    if (attached_ != nullptr) {
        attached_->insertText(text, length);
    }
}

void GxIMEDispatcher::dispatchDeleteBackward() {
    if (attached_ != nullptr) {
        attached_->deleteBackward();
    }
}

void GxIMEDispatcher::notifyAll(void (GxIMEDelegate::*notification)(GxIMEKeyboardNotificationInfo&),
                                GxIMEKeyboardNotificationInfo& info) {
    const std::list<GxIMEDelegate*> snapshot = delegates_;
    for (GxIMEDelegate* delegate : snapshot) {
        // A delegate removed by an earlier one's notification is skipped. One added during the
        // walk is not in the snapshot, so it waits for the next notification.
        const bool stillRegistered = std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
        if (delegate != nullptr && stillRegistered) {
            (delegate->*notification)(info);
        }
    }
}

void GxIMEDispatcher::dispatchKeyboardWillShow(GxIMEKeyboardNotificationInfo& info) {
    notifyAll(&GxIMEDelegate::keyboardWillShow, info);
}

void GxIMEDispatcher::dispatchKeyboardDidShow(GxIMEKeyboardNotificationInfo& info) {
    notifyAll(&GxIMEDelegate::keyboardDidShow, info);
}

void GxIMEDispatcher::dispatchKeyboardWillHide(GxIMEKeyboardNotificationInfo& info) {
    notifyAll(&GxIMEDelegate::keyboardWillHide, info);
}

void GxIMEDispatcher::dispatchKeyboardDidHide(GxIMEKeyboardNotificationInfo& info) {
    notifyAll(&GxIMEDelegate::keyboardDidHide, info);
}

}  // namespace gx
