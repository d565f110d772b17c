#pragma once

#include "engine/input/GxIMEDelegate.h"

#include <list>

namespace gx {

// The engine's end of the soft keyboard: the GL view hands it typed text, deletions and the four
// keyboard notifications.
class GxIMEDispatcher {
public:
    static GxIMEDispatcher* sharedDispatcher();

    // Registers a delegate for keyboard notifications (once; a second add changes nothing).
    void addDelegate(GxIMEDelegate* delegate);
    // Unregisters a delegate and detaches it when it is the attached one.
    void removeDelegate(GxIMEDelegate* delegate);
    // Makes a registered delegate the receiver of text and deletions; false when it is not registered.
    bool attachDelegate(GxIMEDelegate* delegate);
    void detachDelegate(GxIMEDelegate* delegate);
    GxIMEDelegate* getAttachedDelegate() const { return attached_; }

    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(GxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(GxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(GxIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(GxIMEKeyboardNotificationInfo& info);

private:
    GxIMEDispatcher() = default;
    ~GxIMEDispatcher();

    // A copy of the list is walked so a delegate may unregister itself from its own notification.
    void notifyAll(void (GxIMEDelegate::*notification)(GxIMEKeyboardNotificationInfo&),
                   GxIMEKeyboardNotificationInfo& info);

    std::list<GxIMEDelegate*> delegates_;  // not owned
    GxIMEDelegate* attached_ = nullptr;    // not owned
};

}  // namespace gx
