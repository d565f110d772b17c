/*
 * Connects a text field to the engine's IME dispatcher. Gaining first responder adds and attaches
 * the field as a delegate, and losing it or destroying the field removes it. Typed text and
 * backspaces are passed on to the field's own typing.
 */
#include "platform/ios/CustomUITextField.h"

#include "engine/input/GxIMEDispatcher.h"
#include "platform/ios/GxEGLView.h"

CustomUITextField::~CustomUITextField() { gx::GxIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

ViewRect CustomUITextField::textRectForBounds(const ViewRect& bounds) const {
    const EAGLView* view = EAGLView::sharedEGLView();
    const double contentScale = view != nullptr ? view->contentScaleFactor() : 1.0;
    // Example: a scale X of 2 and a content scale of 2 give a 5-point margin, so 200 × 40 bounds
    // become a 190 × 30 rect at (5, 5).
    const double margin = kTextMargin * gx::GxEGLView::sharedOpenGLView()->getScaleX() / contentScale;
    return ViewRect{bounds.x + margin, bounds.y + margin, bounds.width - 2 * margin, bounds.height - 2 * margin};
}

ViewRect CustomUITextField::editingRectForBounds(const ViewRect& bounds) const { return textRectForBounds(bounds); }

void CustomUITextField::insertText(const char* text, int length) {
    typeText(std::string(text, static_cast<std::size_t>(length)));
}

void CustomUITextField::deleteBackward() { typeBackspace(); }

void CustomUITextField::firstResponderChanged(bool isFirstResponder) {
    gx::GxIMEDispatcher* dispatcher = gx::GxIMEDispatcher::sharedDispatcher();
    if (isFirstResponder) {
        dispatcher->addDelegate(this);
        dispatcher->attachDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}
