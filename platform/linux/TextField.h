#pragma once

#include "platform/linux/HostNotificationNames.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace gx::platform {

class TextField;

// Asked by a text field before it changes; every answer defaults to yes.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field);
    virtual bool textFieldShouldEndEditing(TextField& field);
    // The range and the lengths count UTF-16 units, as the keyboard's host measures text.
    virtual bool textFieldShouldChangeCharacters(TextField& field, std::size_t rangeStart, std::size_t rangeLength,
                                                 const std::string& replacement);
    virtual bool textFieldShouldReturn(TextField& field);
};

// The host's one-line text field over the GL view: holds UTF-8 text, takes typed text while it is
// the first responder, and tells its host to start or stop text input as it gains or loses that.
class TextField {
public:
    enum ContentVerticalAlignment { kAlignCentre = 0, kAlignTop = 1, kAlignBottom = 2, kAlignFill = 3 };

    explicit TextField(const HostRect& frame) : frame_(frame) {}
    virtual ~TextField() = default;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    // Where the host learns that a field wants typed text (SDL's text input) or no longer does.
    static void setTextInputHook(std::function<void(bool active)> hook);

    const HostRect& frame() const { return frame_; }
    void setFrame(const HostRect& frame) { frame_ = frame; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    void setTextColor(std::uint32_t rgba) { textColor_ = rgba; }
    std::uint32_t textColor() const { return textColor_; }
    void setFontSize(double size) { fontSize_ = size; }
    double fontSize() const { return fontSize_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment) { verticalAlignment_ = alignment; }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setBackgroundClear(bool clear) { backgroundClear_ = clear; }
    bool isBackgroundClear() const { return backgroundClear_; }
    void setBorderStyle(int style) { borderStyle_ = style; }
    int borderStyle() const { return borderStyle_; }
    void setReturnKeyType(int type) { returnKeyType_ = type; }
    int returnKeyType() const { return returnKeyType_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* delegate() const { return delegate_; }
    // Called after every change the user makes to the text.
    void setEditingChangedAction(std::function<void()> action) { editingChanged_ = std::move(action); }

    // False when the delegate refuses.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }

    // Typed text: a line break presses Return; anything else is appended when the delegate allows.
    void typeText(const std::string& utf8);
    // Removes the last character when the delegate allows.
    void typeBackspace();

    // UTF-16 units of UTF-8 text.
    static std::size_t utf16Length(const std::string& utf8);

protected:
    // The field started or stopped being the receiver of typed text.
    virtual void firstResponderChanged(bool /*isFirstResponder*/) {}

private:
    HostRect frame_;
    std::string text_;
    bool hidden_ = false;
    std::uint32_t textColor_ = 0x000000FF;
    double fontSize_ = 12.0;
    ContentVerticalAlignment verticalAlignment_ = kAlignCentre;
    bool backgroundClear_ = false;
    int borderStyle_ = 0;
    int returnKeyType_ = 0;
    TextFieldDelegate* delegate_ = nullptr;  // not owned
    std::function<void()> editingChanged_;
    bool firstResponder_ = false;
};

}  // namespace gx::platform
