/*
 * Implements a layer-based control that keeps enabled, selected and highlighted flags, a state and
 * a dispatch table from each single event bit to an array of GxInvocation objects. Adding,
 * removing and sending take an event mask and act on each set bit in turn. The table is created in
 * init, so until init runs those three calls return at once. Touch helpers test a touch against
 * the control's bounds and check that every ancestor is visible.
 */
#include "engine/ui/GxControl.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"

namespace gx::extension {

GxControl::GxControl() = default;

// Drops the dispatch table created in init.
GxControl::~GxControl() { gxReleaseIfHeld(dispatchTable_); }

bool GxControl::init() {
    if (!GxLayer::init()) {
        return false;
    }
    // setEnabled(true) below sets state_ to Normal again, so the result is Normal either way.
    state_ = GxControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    setTouchPriority(1);
    // Releasing before allocating means a second init replaces the old table instead of leaking
    // it.
    gxReleaseIfHeld(dispatchTable_);
    dispatchTable_ = new GxDictionary();
    return true;
}

void GxControl::onEnter() { GxLayerRGBA::onEnter(); }

void GxControl::onExit() { GxLayerRGBA::onExit(); }

void GxControl::registerWithTouchDispatcher() {
    // Passes the priority current at the time of the call; the third argument is always true here.
    GxDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void GxControl::setOpacityModifyRGB(bool modify) {
    opacityModifyRGB_ = modify;
    if (children_ == nullptr) {
        return;
    }
    // Reaches only direct children; deeper nodes change only if a child's own setter passes the
    // value on. Iteration stops at the first null entry.
    for (GxObject* child : *children_) {
        if (child == nullptr) {
            break;
        }
        if (auto* rgba = dynamic_cast<GxRGBAProtocol*>(child)) {
            rgba->setOpacityModifyRGB(modify);
        }
    }
}

bool GxControl::isOpacityModifyRGB() { return opacityModifyRGB_; }

GxControlState GxControl::getState() { return state_; }

void GxControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling always resets state_ to Normal, whatever it was before being disabled.
    state_ = enabled ? GxControlStateNormal : GxControlStateDisabled;
    needsLayout();
}

bool GxControl::isEnabled() { return enabled_; }

void GxControl::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

bool GxControl::isSelected() { return selected_; }

void GxControl::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

bool GxControl::isHighlighted() { return highlighted_; }

// Empty hook that every flag setter calls after changing its flag.
void GxControl::needsLayout() {}

// Callers must ensure dispatchTable_ is non-null. Even a lookup creates and stores an empty list,
// so sending or removing an unregistered event adds a key.
GxArray* GxControl::dispatchListforControlEvent(GxControlEvent controlEvent) {
    auto* list = static_cast<GxArray*>(dispatchTable_->objectForKey(static_cast<intptr_t>(controlEvent)));
    if (list == nullptr) {
        list = GxArray::createWithCapacity(1);
        dispatchTable_->setObject(list, static_cast<intptr_t>(controlEvent));
    }
    return list;
}

void GxControl::sendActionsForControlEvents(GxControlEvent controlEvents) {
    if (dispatchTable_ == nullptr) {
        return;
    }
    // Mask 0b101 yields events 1 and 4, handled in ascending bit order.
    for (int bit = 0; bit < kGxControlEventTotalNumber; ++bit) {
        const GxControlEvent event = 1u << bit;
        if ((controlEvents & event) == 0) {
            continue;
        }
        // A handler may change the list it runs from: walk the registrations present now.
        GxArray* invocations = GxArray::create();
        invocations->addObjectsFromArray(dispatchListforControlEvent(event));
        for (GxObject* object : *invocations) {
            if (object == nullptr) {
                break;
            }
            // Each invocation receives this control as the sender.
            static_cast<GxInvocation*>(object)->invoke(this);
        }
    }
}

void GxControl::addTargetWithActionForControlEvents(GxObject* target, SEL_GxControlHandler action,
                                                    GxControlEvent controlEvents) {
    if (dispatchTable_ == nullptr) {
        return;
    }
    for (int bit = 0; bit < kGxControlEventTotalNumber; ++bit) {
        const GxControlEvent event = 1u << bit;
        if ((controlEvents & event) != 0) {
            // Duplicates are not checked: adding the same target and action twice makes it run
            // twice.
            dispatchListforControlEvent(event)->addObject(GxInvocation::create(target, action, event));
        }
    }
}

void GxControl::removeTargetWithActionForControlEvents(GxObject* target, SEL_GxControlHandler action,
                                                       GxControlEvent controlEvents) {
    if (dispatchTable_ == nullptr) {
        return;
    }
    for (int bit = 0; bit < kGxControlEventTotalNumber; ++bit) {
        const GxControlEvent event = 1u << bit;
        if ((controlEvents & event) == 0) {
            continue;
        }
        GxArray* list = dispatchListforControlEvent(event);
        // A null target and a null action together clear the whole list for that event.
        if (target == nullptr && action == nullptr) {
            list->removeAllObjects();
            continue;
        }
        // Walking backwards keeps removals from shifting entries not yet visited; with count 0 the
        // loop body never runs.
        for (uint32_t index = list->count(); index-- > 0;) {
            auto* invocation = static_cast<GxInvocation*>(list->objectAtIndex(index));
            // A null target or a null action matches any value.
            const bool targetMatches = target == nullptr || invocation->getTarget() == target;
            const bool actionMatches = action == nullptr || invocation->getAction() == action;
            if (targetMatches && actionMatches) {
                list->removeObjectAtIndex(index);
            }
        }
    }
}

GxPoint GxControl::getTouchLocation(GxTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool GxControl::isTouchInside(GxTouch* touch) {
    GxPoint location = touch->getLocation();
    if (getParent() != nullptr) {
        // The touch is moved into the parent's space before being compared with boundingBox();
        // without a parent the raw location is used.
        location = getParent()->convertToNodeSpace(location);
    }
    return boundingBox().containsPoint(location);
}

bool GxControl::hasVisibleParents() {
    // Checks every ancestor up to the root, but not this control's own visibility.
    for (GxNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace gx::extension
