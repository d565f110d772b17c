/*
 * Default do-nothing handlers for text input and keyboard notifications, and a destructor that
 * takes the delegate out of the shared dispatcher.
 */
#include "engine/input/GxIMEDelegate.h"

#include "engine/input/GxIMEDispatcher.h"

namespace gx {

GxIMEDelegate::~GxIMEDelegate() {
    // This drops it from the list and clears the attachment, so the dispatcher keeps no pointer to
    // it.
    GxIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

void GxIMEDelegate::insertText(const char*, int) {}
void GxIMEDelegate::deleteBackward() {}
void GxIMEDelegate::keyboardWillShow(GxIMEKeyboardNotificationInfo&) {}
void GxIMEDelegate::keyboardDidShow(GxIMEKeyboardNotificationInfo&) {}
void GxIMEDelegate::keyboardWillHide(GxIMEKeyboardNotificationInfo&) {}
void GxIMEDelegate::keyboardDidHide(GxIMEKeyboardNotificationInfo&) {}

}  // namespace gx
