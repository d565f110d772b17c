/*
 * Turns touches on the on-screen pad into pad notifications. buttonMap_ is rebuilt on each entry
 * and ties each bound button to its pad button. touchMap_ keeps, for each touch ID, the pad button
 * it holds, so a finger sliding between buttons releases one and presses the other once. Touches
 * begin and move only while the pad can take them, but every end releases what it held.
 */
#include "screens/NXControllerNode.h"

#include "engine/core/GxSet.h"
#include "engine/gl/GxEGLViewProtocol.h"
#include "engine/input/GxTouch.h"
#include "engine/scene/GxDirector.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXApplicationContext.h"
#include "screens/NXPadButton.h"
#include "screens/NXWalkControllerNode.h"

namespace noxvale {

namespace {

namespace pad = oruk::commons::notification::pad;

// A missing application context counts as no controller.
bool isControllerConnected() {
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    return context != nullptr && context->isControllerConnected();
}

// The node and every node holding it are visible.
bool isShown(gx::GxNode* node) {
    // One hidden ancestor is enough, so a pad inside a hidden layer takes no touch.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void notifyPad(unsigned button, bool pressed) {
    // Every caller passes a value from buttonMap_, because kNoPadButton is filtered out before any
    // call.
    pad::notify(pad::observers(), static_cast<pad::button>(button), pressed);
}

}  // namespace

void NXControllerNode::onEnterTransitionDidFinish() {
    NXControllerNodeBase::onEnterTransitionDidFinish();
    setKeypadEnabled(false);
}

void NXControllerNode::onEnterBefore() {
    // Goes through the override below, so the pad stays hidden while a controller is connected.
    setVisible(true);
    // Cleared first, so no button from an earlier entry keeps a mapping. Only bound buttons get an
    // entry, so the loops below never meet a null button.
    buttonMap_.clear();
    if (getButtonJump() != nullptr) {
        buttonMap_[getButtonJump()] = pad::jump;
    }
    if (NXWalkControllerNode* walk = getNodeWalk()) {
        if (walk->getButtonLeft() != nullptr) {
            buttonMap_[walk->getButtonLeft()] = pad::left;
        }
        if (walk->getButtonRight() != nullptr) {
            buttonMap_[walk->getButtonRight()] = pad::right;
        }
    }
    for (const auto& [button, padButton] : buttonMap_) {
        showPadButton(button, false);
        button->setVisible(false);
    }
    gx::GxEGLViewProtocol* view = gx::GxDirector::sharedDirector()->getOpenGLView();
    // Fingers already down are taken as new touches, so one resting on Right presses it at once.
    if (view != nullptr && takesTouches()) {
        for (gx::GxTouch* touch : view->getLiveTouches()) {
            followTouch(touch, true);
        }
    }
}

void NXControllerNode::onExit() {
    for (auto& [id, held] : touchMap_) {
        // The hold is set to none, so a later end of the same touch sends no second release.
        if (held != kNoPadButton) {
            notifyPad(held, false);
            held = kNoPadButton;
        }
    }
    NXControllerNodeBase::onExit();
}

void NXControllerNode::setVisible(bool visible) {
    // Example: with a controller connected, setVisible(true) hides the pad.
    NXControllerNodeBase::setVisible(visible && !isControllerConnected());
}

unsigned NXControllerNode::heldBy(int touchId) const {
    const auto held = touchMap_.find(touchId);
    return held != touchMap_.end() ? held->second : kNoPadButton;
}

bool NXControllerNode::takesTouches() {
    return !isControllerConnected() && isShown(this);
}

void NXControllerNode::followTouch(gx::GxTouch* touch, bool began) {
    unsigned held = kNoPadButton;
    for (const auto& [button, padButton] : buttonMap_) {
        // Every button under the touch appears; where buttons overlap, the last one in map order
        // holds.
        if (button->isTouchInside(touch)) {
            button->setVisible(true);
            held = padButton;
        }
    }
    const int id = touch->getID();
    if (began) {
        // emplace leaves an existing entry as it is, so a repeated begin keeps its hold.
        touchMap_.emplace(id, kNoPadButton);
    }
    const unsigned previous = heldBy(id);
    // Example: a finger moving from Left onto Right gives previous Left and held Right, so Left is
    // released and Right pressed. Staying on Right sends nothing.
    if (held != previous) {
        if (previous != kNoPadButton) {
            notifyPad(previous, false);
        }
        if (held != kNoPadButton) {
            notifyPad(held, true);
        }
    }
    // Stored even when the touch lies on no button, so leaving a button releases it only once.
    touchMap_[id] = held;
}

void NXControllerNode::endTouch(gx::GxTouch* touch) {
    for (const auto& [button, padButton] : buttonMap_) {
        if (button->isTouchInside(touch)) {
            button->setVisible(true);
        }
    }
    const int id = touch->getID();
    const unsigned previous = heldBy(id);
    if (previous != kNoPadButton) {
        notifyPad(previous, false);
    }
    touchMap_[id] = kNoPadButton;
}

void NXControllerNode::gxTouchesBegan(gx::GxSet* touches, void*) {
    if (touches == nullptr || !takesTouches()) {
        return;
    }
    for (gx::GxObject* object : *touches) {
        if (auto* touch = dynamic_cast<gx::GxTouch*>(object)) {
            followTouch(touch, true);
        }
    }
}

void NXControllerNode::gxTouchesMoved(gx::GxSet* touches, void*) {
    if (touches == nullptr || !takesTouches()) {
        return;
    }
    for (gx::GxObject* object : *touches) {
        if (auto* touch = dynamic_cast<gx::GxTouch*>(object)) {
            followTouch(touch, false);
        }
    }
}

// Also while a game controller is connected or the pad is hidden: a touch that held a button when the
// controller came or the panel opened must let go of it, or the hero would keep walking.
void NXControllerNode::gxTouchesEnded(gx::GxSet* touches, void*) {
    if (touches == nullptr) {
        return;
    }
    for (gx::GxObject* object : *touches) {
        if (auto* touch = dynamic_cast<gx::GxTouch*>(object)) {
            endTouch(touch);
        }
    }
}

void NXControllerNode::gxTouchesCancelled(gx::GxSet* touches, void* event) {
    // A cancelled touch lets go exactly as a lifted one.
    gxTouchesEnded(touches, event);
}

void NXControllerNode::onKeyJump(bool pressed) {
    // The jump key only changes how the jump button shows; unlike a touch, it sends no pad
    // notification here.
    showPadButton(getButtonJump(), pressed);
}

}  // namespace noxvale
