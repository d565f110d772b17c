#pragma once

#include "engine/input/GxIMEDelegate.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/TextField.h"

// The edit box's text field: while it is the first responder it is the engine's text receiver, so
// what the keyboard types through the GL view lands in it; its text keeps a margin from its edges.
class CustomUITextField : public gx::platform::TextField, public EAGLSubviewTextField, public gx::GxIMEDelegate {
public:
    // The margin in design points, turned into the view's points by the GL view's scales.
    static constexpr double kTextMargin = 5.0;

    explicit CustomUITextField(const ViewRect& frame) : TextField(frame) {}
    ~CustomUITextField() override;

    ViewRect textRectForBounds(const ViewRect& bounds) const;
    ViewRect editingRectForBounds(const ViewRect& bounds) const;

    bool isFirstResponder() const override { return TextField::isFirstResponder(); }
    void resignFirstResponder() override { TextField::resignFirstResponder(); }

    void insertText(const char* text, int length) override;
    void deleteBackward() override;

protected:
    void firstResponderChanged(bool isFirstResponder) override;
};
