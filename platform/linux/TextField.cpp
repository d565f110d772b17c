/*
 * Handles an editable text field's focus and typing. Becoming or resigning first responder first
 * asks the delegate, then calls the process-wide text-input hook with the new state. Typed text is
 * appended at the end, and backspace removes the last UTF-8 character. Each edit is first offered
 * to the delegate with a range in UTF-16 units, and editingChanged_ runs after each edit that is
 * applied. Input is ignored unless the field is first responder.
 */
#include "platform/linux/TextField.h"

namespace gx::platform {
namespace {

// There is one hook for the whole process; setTextInputHook replaces it for every field.
std::function<void(bool)>& textInputHook() {
    static std::function<void(bool)> hook;
    return hook;
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Without overrides, the delegate allows every action.
bool TextFieldDelegate::textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
bool TextFieldDelegate::textFieldShouldEndEditing(TextField& /*field*/) { return true; }
bool TextFieldDelegate::textFieldShouldChangeCharacters(TextField& /*field*/, std::size_t /*rangeStart*/,
                                                        std::size_t /*rangeLength*/, const std::string& /*replacement*/) {
    return true;
}
bool TextFieldDelegate::textFieldShouldReturn(TextField& /*field*/) { return true; }

void TextField::setTextInputHook(std::function<void(bool active)> hook) { textInputHook() = std::move(hook); }

// A field that already has focus returns true without asking the delegate or calling the hook
// again.
bool TextField::becomeFirstResponder() {
    if (firstResponder_) {
        return true;
    }
    if (delegate_ != nullptr && !delegate_->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    firstResponder_ = true;
    firstResponderChanged(true);
    if (textInputHook()) {
        textInputHook()(true);
    }
    return true;
}

bool TextField::resignFirstResponder() {
    if (!firstResponder_) {
        return true;
    }
    if (delegate_ != nullptr && !delegate_->textFieldShouldEndEditing(*this)) {
        return false;
    }
    firstResponder_ = false;
    firstResponderChanged(false);
    if (textInputHook()) {
        textInputHook()(false);
    }
    return true;
}

void TextField::typeText(const std::string& utf8) {
    if (!firstResponder_ || utf8.empty()) {
        return;
    }
    // A lone newline or carriage return is never appended; it only asks the delegate, and the
    // answer is not used.
    if (utf8 == "\n" || utf8 == "\r") {
        if (delegate_ != nullptr) {
            delegate_->textFieldShouldReturn(*this);
        }
        return;
    }
    // The range starts at the end of the text with length 0, which is an insertion.
    if (delegate_ != nullptr &&
        !delegate_->textFieldShouldChangeCharacters(*this, utf16Length(text_), 0, utf8)) {
        return;
    }
    text_ += utf8;
    if (editingChanged_) {
        editingChanged_();
    }
}

void TextField::typeBackspace() {
    if (!firstResponder_ || text_.empty()) {
        return;
    }
    // "é" is stored as C3 A9. start begins at A9, steps back to C3, and both bytes are erased.
    std::size_t start = text_.size() - 1;
    while (start > 0 && isContinuationByte(static_cast<unsigned char>(text_[start]))) {
        --start;
    }
    const std::string last = text_.substr(start);
    const std::size_t lastLength = utf16Length(last);
    if (delegate_ != nullptr &&
        !delegate_->textFieldShouldChangeCharacters(*this, utf16Length(text_) - lastLength, lastLength, "")) {
        return;
    }
    text_.erase(start);
    if (editingChanged_) {
        editingChanged_();
    }
}

// Counts only lead bytes: "a😀" gives 1 + 2 = 3.
std::size_t TextField::utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (unsigned char byte : utf8) {
        if (isContinuationByte(byte)) {
            continue;
        }
        // Characters beyond the basic plane (four-byte sequences) take a surrogate pair.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace gx::platform
