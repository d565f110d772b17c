/*
 * Runs a touch menu as a layer the size of the window, centred on it, with the items as its
 * children. A touch starts only while the menu is waiting, enabled and visible, and every ancestor
 * is visible. The item under the finger is selected as the touch begins, is swapped for another as
 * the finger moves, and is activated when the touch ends. Removing children and leaving the scene
 * clear selectedItem_, so a later touch event never reaches an item that has gone.
 */
#include "engine/content/GxMenu.h"

#include "engine/content/GxMenuItem.h"
#include "engine/core/GxArray.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"

#include <cstdarg>

namespace gx {

// An empty menu: a null array adds no children.
GxMenu* GxMenu::create() { return createWithArray(nullptr); }

GxMenu* GxMenu::create(GxMenuItem* item, ...) {
    va_list rest;
    va_start(rest, item);
    // The variadic items are read by createWithItems until the first null pointer, so callers must
    // end the list with nullptr.
    GxMenu* menu = createWithItems(item, rest);
    va_end(rest);
    return menu;
}

GxMenu* GxMenu::createWithItems(GxMenuItem* firstItem, va_list rest) {
    GxArray* items = nullptr;
    // A null first item makes no array, which gives an empty menu; the rest of the list is not
    // read.
    if (firstItem != nullptr) {
        items = GxArray::create(firstItem);
        // Each further argument is read as an item pointer until a null one; an argument list with
        // no closing null reads past its end.
        for (GxMenuItem* item = va_arg(rest, GxMenuItem*); item != nullptr; item = va_arg(rest, GxMenuItem*)) {
            items->addObject(item);
        }
    }
    return createWithArray(items);
}

GxMenu* GxMenu::createWithArray(GxArray* items) {
    auto* menu = new GxMenu();
    return gxAutoreleaseIfInitialized(menu, menu->initWithArray(items));
}

bool GxMenu::init() { return initWithArray(nullptr); }

bool GxMenu::initWithArray(GxArray* items) {
    if (!GxLayer::init()) {
        return false;
    }
    // The menu's own priority, so the dispatcher orders it with kHandlerPriority ahead of ordinary
    // layers.
    setTouchPriority(kHandlerPriority);
    setTouchMode(kGxTouchesOneByOne);
    setTouchEnabled(true);
    enabled_ = true;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(GxPoint(0.5f, 0.5f));
    // The menu covers the window's size and sits at its centre.
    const GxSize window = GxDirector::sharedDirector()->getWinSize();
    setContentSize(window);
    setPosition(GxPoint(window.width / 2, window.height / 2));
    if (items != nullptr) {
        int32_t zOrder = 0;
        // Items take z-orders in array order, so the third item gets 2 and draws above the first
        // two.
        for (GxObject* item : *items) {
            addChild(static_cast<GxNode*>(item), zOrder++);
        }
    }
    // A fresh menu tracks no touch, so the first touch can begin.
    selectedItem_ = nullptr;
    state_ = kGxMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// These overloads only pass the child on to the node; removal is where the menu adds its own
// steps.
void GxMenu::addChild(GxNode* child) { GxNode::addChild(child); }

void GxMenu::addChild(GxNode* child, int32_t zOrder) { GxNode::addChild(child, zOrder); }

void GxMenu::addChild(GxNode* child, int32_t zOrder, int32_t tag) { GxNode::addChild(child, zOrder, tag); }

void GxMenu::removeChild(GxNode* child, bool cleanup) {
    // Clearing the selection first keeps a later moved or ended touch from reaching a child that
    // has left the menu.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    GxNode::removeChild(child, cleanup);
}

void GxMenu::removeAllChildrenWithCleanup(bool cleanup) {
    // The item under a finger goes with the rest: the touch's end must not reach it.
    selectedItem_ = nullptr;
    GxNode::removeAllChildrenWithCleanup(cleanup);
}

void GxMenu::onExit() {
    // Leaving mid-touch unselects the item and returns to waiting; a menu left in tracking would
    // refuse every later touch, since a touch begins only from waiting.
    if (state_ == kGxMenuStateTrackingTouch) {
        if (selectedItem_ != nullptr) {
            selectedItem_->unselected();
            selectedItem_ = nullptr;
        }
        state_ = kGxMenuStateWaiting;
    }
    GxLayerRGBA::onExit();
}

void GxMenu::registerWithTouchDispatcher() {
    GxDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

// The menu's colour is not changed with opacity; it always reports false.
void GxMenu::setOpacityModifyRGB(bool /*modify*/) {}

bool GxMenu::isOpacityModifyRGB() { return false; }

bool GxMenu::isEnabled() { return enabled_; }

void GxMenu::setEnabled(bool enabled) { enabled_ = enabled; }

GxMenuItem* GxMenu::itemForTouch(GxTouch* touch) {
    // A menu without children matches no touch.
    if (children_ == nullptr) {
        return nullptr;
    }
    const GxPoint location = touch->getLocation();
    for (GxObject* child : *children_) {
        auto* item = dynamic_cast<GxMenuItem*>(child);
        // Hidden or disabled items, and children that are not menu items, never take a touch.
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The touch is converted into the item's own space and tested against its box from the
        // origin to its content size, so an item of size 100 × 40 takes local points from (0, 0)
        // to (100, 40); the first matching child in the children array wins.
        const GxPoint local = item->convertToNodeSpace(location);
        const GxSize& size = item->getContentSize();
        if (GxRect(0, 0, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool GxMenu::gxTouchBegan(GxTouch* touch, void* /*event*/) {
    // Only one touch is tracked at a time: any touch that begins while another is tracked is
    // refused.
    if (state_ != kGxMenuStateWaiting || !isVisible() || !enabled_) {
        return false;
    }
    // A menu whose own flag is visible still refuses touches while any ancestor is hidden.
    for (GxNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    selectedItem_ = itemForTouch(touch);
    // A touch that lands on no item is refused, so the menu stays waiting.
    if (selectedItem_ == nullptr) {
        return false;
    }
    state_ = kGxMenuStateTrackingTouch;
    selectedItem_->selected();
    return true;
}

void GxMenu::gxTouchMoved(GxTouch* touch, void* /*event*/) {
    GxMenuItem* item = itemForTouch(touch);
    // Moving within the same item changes nothing; moving off every item leaves selectedItem_
    // null, so ending there activates nothing.
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (selectedItem_ != nullptr) {
        selectedItem_->selected();
    }
}

void GxMenu::gxTouchEnded(GxTouch* /*touch*/, void* /*event*/) {
    if (selectedItem_ != nullptr) {
        // The item is unselected before it is activated, so its handler sees it in its normal
        // look.
        selectedItem_->unselected();
        selectedItem_->activate();
    }
    // Ending always returns to waiting, whether or not an item was under the finger.
    state_ = kGxMenuStateWaiting;
}

void GxMenu::gxTouchCancelled(GxTouch* /*touch*/, void* /*event*/) {
    // Cancelling unselects without activating, so the handler is never called.
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    state_ = kGxMenuStateWaiting;
}

}  // namespace gx
