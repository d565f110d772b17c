#pragma once

#include "platform/ios/CustomUITextField.h"

#include <memory>
#include <string>

namespace gx {
class GxNode;
}

// Told by an edit box as its editing goes on; each call carries the edit box's node.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(gx::GxNode* editBox) = 0;
    virtual void editBoxEditingDidEnd(gx::GxNode* editBox) = 0;
    virtual void editBoxTextChanged(gx::GxNode* editBox, const std::string& text) = 0;
    virtual void editBoxReturn(gx::GxNode* editBox) = 0;
};

// What the bridge needs of the engine-side edit box that created it.
class EditBox {
public:
    virtual ~EditBox() = default;
    virtual std::string getText() = 0;
    // The text shown while the box is not being edited.
    virtual void setInactiveText(const std::string& text) = 0;
    // Negative: no limit.
    virtual int getMaxLength() = 0;
    virtual void onEndEditing() = 0;
    virtual EditBoxDelegate* getDelegate() = 0;
    virtual gx::GxNode* getNode() = 0;
};

// The platform half of a one-line text-entry box: owns the text field shown over the GL view while
// the user types and relays the field's editing events to the edit box.
class EditBoxImplIOS : public gx::platform::TextFieldDelegate {
public:
    // The field's editing-changed control event.
    static constexpr std::uint32_t kEditingChangedEvent = 0x20000;

    EditBoxImplIOS(const ViewRect& frame, EditBox* editBox);
    ~EditBoxImplIOS() override;
    EditBoxImplIOS(const EditBoxImplIOS&) = delete;
    EditBoxImplIOS& operator=(const EditBoxImplIOS&) = delete;

    CustomUITextField* textField() const { return textField_.get(); }
    EditBox* editBox() const { return editBox_; }
    void setEditBox(EditBox* editBox) { editBox_ = editBox; }
    bool isEditState() const { return editState_; }

    void setPosition(double x, double y);
    void setContentSize(double width, double height);
    void visit() {}
    // The field joins the shared GL view and takes the keyboard.
    void openKeyboard();
    void closeKeyboard();
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    void animationSelector();

    bool textFieldShouldBeginEditing(gx::platform::TextField& field) override;
    bool textFieldShouldEndEditing(gx::platform::TextField& field) override;
    bool textFieldShouldChangeCharacters(gx::platform::TextField& field, std::size_t rangeStart,
                                         std::size_t rangeLength, const std::string& replacement) override;
    bool textFieldShouldReturn(gx::platform::TextField& field) override;
    void textChanged();

private:
    std::unique_ptr<CustomUITextField> textField_;
    EditBox* editBox_ = nullptr;  // not owned
    bool editState_ = false;
};
