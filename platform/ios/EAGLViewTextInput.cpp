/*
 * Gives the GL view its text-input side: it takes and gives up keyboard focus, passes typed and
 * deleted text to the engine's IME dispatcher, and turns the host's four keyboard notifications
 * into engine keyboard events. Each notification's begin and end frames go from screen points to
 * view-relative, orientation-corrected, pixel and then design-resolution coordinates before
 * dispatch. didMoveToWindow must have run for any notification to reach the view. The will-show
 * notification is kept so the edit-box bridge can replay it when another box takes the keyboard,
 * and the view is moved in place by the distance the bridge passes on.
 */
#include "platform/ios/EAGLView.h"

#include "engine/input/GxIMEDispatcher.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HostDevice.h"

#include <algorithm>
#include <utility>

namespace {

using gx::platform::HostNotification;
using gx::platform::KeyboardNotificationInfo;

// Scales position and size alike, so a rect keeps its shape relative to the scaled origin.
ViewRect scaled(const ViewRect& rect, double scaleX, double scaleY) {
    return ViewRect{rect.x * scaleX, rect.y * scaleY, rect.width * scaleX, rect.height * scaleY};
}

gx::GxRect toEngineRect(const ViewRect& rect) {
    return gx::GxRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
                      static_cast<float>(rect.height));
}

// The keyboard's frames measured with the status bar's orientation as up.
void adjustToOrientation(ViewRect& begin, ViewRect& end, ViewSize& viewSize) {
    // Portrait example: view height 480, keyboard y 264 and height 216 give y = 480 - 264 - 216 =
    // 0, so y is measured up from the view's bottom edge.
    switch (gx::platform::currentDevice().statusBarOrientation) {
    case gx::platform::kOrientationPortrait:
        for (ViewRect* rect : {&begin, &end}) {
            rect->y = viewSize.height - rect->y - rect->height;
        }
        break;
    case gx::platform::kOrientationPortraitUpsideDown:
        for (ViewRect* rect : {&begin, &end}) {
            rect->x = viewSize.width - (rect->x + rect->width);
        }
        break;
    // The view's sides swap first, so the flipped y below is taken against the rotated height; any
    // orientation not listed leaves the frames and size as given.
    case gx::platform::kOrientationLandscapeLeft:
        std::swap(viewSize.width, viewSize.height);
        for (ViewRect* rect : {&begin, &end}) {
            std::swap(rect->width, rect->height);
            const double oldX = rect->x;
            rect->x = rect->y;
            rect->y = viewSize.height - oldX - rect->height;
        }
        break;
    case gx::platform::kOrientationLandscapeRight:
        std::swap(viewSize.width, viewSize.height);
        for (ViewRect* rect : {&begin, &end}) {
            std::swap(rect->width, rect->height);
            std::swap(rect->x, rect->y);
        }
        break;
    default:
        break;
    }
}

}  // namespace

// Asking also drops any marked text, so each focus attempt starts with no pending composition.
bool EAGLView::canBecomeFirstResponder() {
    markedText_.reset();
    return !isUseUITextField_;
}

// The flag is cleared first so the check below can pass; the hook fires only when focus actually
// changes hands.
bool EAGLView::becomeFirstResponder() {
    isUseUITextField_ = false;
    if (!firstResponder_ && canBecomeFirstResponder()) {
        firstResponder_ = true;
        if (textInputHook_) {
            textInputHook_(true);
        }
    }
    return firstResponder_;
}

// Always answers true; afterwards canBecomeFirstResponder refuses until becomeFirstResponder runs
// again.
bool EAGLView::resignFirstResponder() {
    isUseUITextField_ = true;
    if (firstResponder_) {
        firstResponder_ = false;
        if (textInputHook_) {
            textInputHook_(false);
        }
    }
    return true;
}

// Committed text ends any composition before the engine sees it.
void EAGLView::insertText(const std::string& text) {
    markedText_.reset();
    gx::GxIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
}

void EAGLView::deleteBackward() {
    markedText_.reset();
    gx::GxIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void EAGLView::setMarkedText(const std::string& text) {
    markedText_ = text;
}

// The text is moved into a local because insertText resets markedText_ before dispatching, which
// would destroy a string passed straight from the optional.
void EAGLView::unmarkText() {
    if (markedText_) {
        const std::string text = std::move(*markedText_);
        insertText(text);
    }
}

void EAGLView::didMoveToWindow() {
    gx::platform::HostNotificationCenter& center = gx::platform::HostNotificationCenter::defaultCenter();
    for (const char* name : {gx::platform::kKeyboardWillShowNotification, gx::platform::kKeyboardDidShowNotification,
                             gx::platform::kKeyboardWillHideNotification, gx::platform::kKeyboardDidHideNotification}) {
        // Each of the four names gets its own observer, all sending to the same handler, which
        // tells them apart by name.
        center.addObserver(this, name, [this](const HostNotification& note) { onUIKeyboardNotification(note); });
    }
    observesKeyboard_ = true;
}

void EAGLView::onUIKeyboardNotification(const HostNotification& notification) {
    // The pointer form of any_cast gives null instead of throwing when userInfo holds another
    // type; such notifications are ignored.
    const auto* keyboard = std::any_cast<KeyboardNotificationInfo>(&notification.userInfo);
    if (keyboard == nullptr) {
        return;
    }
    // The host reports screen coordinates; the view measures from its own origin.
    ViewRect begin = keyboard->beginFrame;
    ViewRect end = keyboard->endFrame;
    for (ViewRect* rect : {&begin, &end}) {
        rect->x -= frame_.x;
        rect->y -= frame_.y;
    }
    ViewSize viewSize{frame_.width, frame_.height};
    // viewSize is passed by reference: in landscape it comes back with width and height swapped,
    // and the caret rect below uses that rotated height.
    adjustToOrientation(begin, end, viewSize);

    // Points to pixels by the view's real scale, whatever it is.
    begin = scaled(begin, contentScaleFactor_, contentScaleFactor_);
    end = scaled(end, contentScaleFactor_, contentScaleFactor_);

    gx::GxEGLView* glView = gx::GxEGLView::sharedOpenGLView();
    // Example: with an offset of -20, begin.y drops by 20 and both heights grow by 20.
    const double offset = glView->getViewPortRect().origin.y;
    if (offset < 0.0) {
        begin.y += offset;
        begin.height -= offset;
        end.height -= offset;
    }
    // Pixels to design units: with a GL scale of 2, a 432-pixel-high keyboard becomes 216 design
    // units.
    const double toDesignX = 1.0 / glView->getScaleX();
    const double toDesignY = 1.0 / glView->getScaleY();
    begin = scaled(begin, toDesignX, toDesignY);
    end = scaled(end, toDesignX, toDesignY);

    gx::GxIMEKeyboardNotificationInfo info;
    info.begin = toEngineRect(begin);
    info.end = toEngineRect(end);
    info.duration = static_cast<float>(keyboard->animationDuration);

    gx::GxIMEDispatcher* dispatcher = gx::GxIMEDispatcher::sharedDispatcher();
    if (notification.name == gx::platform::kKeyboardWillShowNotification) {
        // Kept for doAnimationWhenAnotherEditBeClicked, which posts it again.
        keyboardShowNotification_ = notification;
        dispatcher->dispatchKeyboardWillShow(info);
    } else if (notification.name == gx::platform::kKeyboardDidShowNotification) {
        dispatcher->dispatchKeyboardDidShow(info);
        caretRect_ = end;
        // The caret rect's y is counted down from the top: view height minus the keyboard's top
        // edge minus one small system font size; its height is forced to zero.
        caretRect_.y = viewSize.height - (end.y + end.height + kSmallSystemFontSize);
        caretRect_.height = 0.0;
        isKeyboardShown_ = true;
    } else if (notification.name == gx::platform::kKeyboardWillHideNotification) {
        dispatcher->dispatchKeyboardWillHide(info);
    } else if (notification.name == gx::platform::kKeyboardDidHideNotification) {
        caretRect_ = ViewRect{};
        dispatcher->dispatchKeyboardDidHide(info);
        isKeyboardShown_ = false;
    }
}

// The duration is unused; a negative distance clamps to zero, which puts the view back at
// originalRect_. Example: distance 100, GL scale 2, content scale 2 gives 100 points.
void EAGLView::doAnimationWhenKeyboardMoveWithDuration(double, double distance) {
    // Design points to pixels, then pixels to the view's points by its real scale. The host has no
    // view animation: the view takes its new place at once.
    const double moveBy =
        std::max(distance, 0.0) * gx::GxEGLView::sharedOpenGLView()->getScaleY() / contentScaleFactor_;
    ViewRect moved = originalRect_;
    switch (gx::platform::currentDevice().statusBarOrientation) {
    case gx::platform::kOrientationPortrait:
        moved.y -= moveBy;
        break;
    case gx::platform::kOrientationPortraitUpsideDown:
        moved.y += moveBy;
        break;
    case gx::platform::kOrientationLandscapeLeft:
        moved.x -= moveBy;
        break;
    case gx::platform::kOrientationLandscapeRight:
        moved.x += moveBy;
        break;
    default:
        break;
    }
    frame_ = moved;
}

void EAGLView::doAnimationWhenAnotherEditBeClicked() {
    // A copy is posted because the post calls straight back into onUIKeyboardNotification, which
    // reassigns keyboardShowNotification_ while the notification is still in use.
    if (keyboardShowNotification_) {
        const HostNotification stored = *keyboardShowNotification_;
        gx::platform::HostNotificationCenter::defaultCenter().post(stored);
    }
}
