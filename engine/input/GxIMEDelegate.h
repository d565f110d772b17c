#pragma once

#include "engine/core/GxGeometry.h"

namespace gx {

// What the GL view measured for a soft-keyboard show or hide, in GL-view points.
struct GxIMEKeyboardNotificationInfo {
    GxRect begin;
    GxRect end;
    float duration = 0.0f;
};

// Receiver of typed text and keyboard notifications. Text goes only to the attached delegate;
// keyboard notifications go to every registered one. A delegate leaves the dispatcher when it dies.
class GxIMEDelegate {
public:
    virtual ~GxIMEDelegate();

    virtual void insertText(const char* text, int length);
    virtual void deleteBackward();
    virtual void keyboardWillShow(GxIMEKeyboardNotificationInfo& info);
    virtual void keyboardDidShow(GxIMEKeyboardNotificationInfo& info);
    virtual void keyboardWillHide(GxIMEKeyboardNotificationInfo& info);
    virtual void keyboardDidHide(GxIMEKeyboardNotificationInfo& info);
};

}  // namespace gx
