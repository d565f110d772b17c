/*
 * Bridges an engine edit box to a host text field: the bridge owns the field, hangs it on the
 * shared GL view while the keyboard is open, and acts as the field's delegate. The field's begin,
 * end, change and return callbacks are passed on to the edit box and its delegate, and the view
 * animation calls are forwarded to the shared EAGLView. A null edit box is allowed; every callback
 * then answers without reporting anything. Focus must go through openKeyboard, which adds the
 * field to the view before it takes the keyboard.
 */
#include "platform/ios/EditBoxImplIOS.h"

namespace {

constexpr std::uint32_t kWhiteText = 0xFFFFFFFF;
constexpr double kFontToFrameHeight = 2.0 / 3.0;

}  // namespace

// The field starts hidden, with white text on a clear background and a font two thirds of the
// frame height (a 30-point-high frame gives a 20-point font); every editing change goes to
// textChanged.
EditBoxImplIOS::EditBoxImplIOS(const ViewRect& frame, EditBox* editBox)
    : textField_(std::make_unique<CustomUITextField>(frame)) {
    textField_->setTextColor(kWhiteText);
    textField_->setFontSize(frame.height * kFontToFrameHeight);
    textField_->setContentVerticalAlignment(gx::platform::TextField::kAlignCentre);
    textField_->setBackgroundClear(true);
    textField_->setBorderStyle(0);
    textField_->setDelegate(this);
    textField_->setHidden(true);
    textField_->setReturnKeyType(0);
    textField_->setEditingChangedAction([this] { textChanged(); });
    editBox_ = editBox;
}

EditBoxImplIOS::~EditBoxImplIOS() {
    // The field leaves without asking anyone: the bridge that would answer is going away.
    textField_->setDelegate(nullptr);
    // Runs after the delegate is cleared, so resigning focus here reports nothing back to this
    // bridge.
    closeKeyboard();
}

// Only the origin changes; the field keeps its size.
void EditBoxImplIOS::setPosition(double x, double y) {
    ViewRect frame = textField_->frame();
    frame.x = x;
    frame.y = y;
    textField_->setFrame(frame);
}

void EditBoxImplIOS::setContentSize(double width, double height) {
    ViewRect frame = textField_->frame();
    frame.width = width;
    frame.height = height;
    textField_->setFrame(frame);
}

void EditBoxImplIOS::openKeyboard() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->addSubview(textField_.get());
    }
    // Focus is requested even when there is no shared view to add the field to.
    textField_->becomeFirstResponder();
}

void EditBoxImplIOS::closeKeyboard() {
    // Focus is dropped before the field leaves the view.
    textField_->resignFirstResponder();
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->removeSubview(textField_.get());
    }
}

void EditBoxImplIOS::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
    }
}

void EditBoxImplIOS::animationSelector() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->doAnimationWhenAnotherEditBeClicked();
    }
}

bool EditBoxImplIOS::textFieldShouldBeginEditing(gx::platform::TextField& /*field*/) {
    editState_ = true;
    if (editBox_ != nullptr) {
        if (EditBoxDelegate* delegate = editBox_->getDelegate()) {
            delegate->editBoxEditingDidBegin(editBox_->getNode());
        }
    }
    // Another box held the keyboard: move the view for this one once the begin has been handled.
    EAGLView* view = EAGLView::sharedEGLView();
    // isKeyboardShown is true only between did-show and did-hide, so the stored will-show
    // notification is replayed only while a keyboard is already up.
    if (view != nullptr && view->isKeyboardShown()) {
        animationSelector();
    }
    return true;
}

bool EditBoxImplIOS::textFieldShouldEndEditing(gx::platform::TextField& /*field*/) {
    editState_ = false;
    if (editBox_ == nullptr) {
        return true;
    }
    // The inactive text is set before the delegate hears of the end, and onEndEditing runs last;
    // the delegate gets end and then return for every end of editing.
    editBox_->setInactiveText(editBox_->getText());
    if (EditBoxDelegate* delegate = editBox_->getDelegate()) {
        delegate->editBoxEditingDidEnd(editBox_->getNode());
        delegate->editBoxReturn(editBox_->getNode());
    }
    editBox_->onEndEditing();
    return true;
}

bool EditBoxImplIOS::textFieldShouldChangeCharacters(gx::platform::TextField& field, std::size_t /*rangeStart*/,
                                                     std::size_t rangeLength, const std::string& replacement) {
    // A negative maximum means no limit, so every change is accepted.
    if (editBox_ == nullptr || editBox_->getMaxLength() < 0) {
        return true;
    }
    const std::size_t length = gx::platform::TextField::utf16Length(field.text());
    // Lengths are in UTF-16 units. Example: "abc" (3) with one unit replaced by "xy" (2) gives 3 +
    // 2 - 1 = 4, accepted only when the maximum is at least 4.
    const std::size_t newLength = length + gx::platform::TextField::utf16Length(replacement) - rangeLength;
    return newLength <= static_cast<std::size_t>(editBox_->getMaxLength());
}

bool EditBoxImplIOS::textFieldShouldReturn(gx::platform::TextField& field) {
    // Only this bridge's own field is resigned; the answer is false whichever field it is.
    if (&field == textField_.get()) {
        textField_->resignFirstResponder();
    }
    return false;
}

void EditBoxImplIOS::textChanged() {
    if (editBox_ == nullptr) {
        return;
    }
    if (EditBoxDelegate* delegate = editBox_->getDelegate()) {
        // The text reported is the edit box's own, not the field's.
        delegate->editBoxTextChanged(editBox_->getNode(), editBox_->getText());
    }
}
