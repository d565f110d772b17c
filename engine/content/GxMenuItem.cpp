/*
 * Gives a menu item its activation and selection state: the menu calls selected, unselected and
 * activate, and activate calls the target's handler with the item only while the item is enabled
 * and has both a target and a handler.
 */
#include "engine/content/GxMenuItem.h"

namespace gx {

GxMenuItem::GxMenuItem() = default;

GxMenuItem::~GxMenuItem() { unregisterScriptTapHandler(); }

void GxMenuItem::setTarget(GxObject* target, SEL_MenuHandler handler) {
    target_ = target;
    handler_ = handler;
}

// Computes the box from the position by taking away the anchor's share of the size: a 100 × 40
// item with anchor (0.5, 0.5) at (200, 100) gives the box (150, 80, 100, 40).
GxRect GxMenuItem::rect() {
    const GxSize& size = getContentSize();
    const GxPoint& anchor = getAnchorPoint();
    const GxPoint& position = getPosition();
    return GxRect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height);
}

void GxMenuItem::activate() {
    // A disabled item, or one with no target or no handler, does nothing when activated.
    if (enabled_ && target_ != nullptr && handler_ != nullptr) {
        (target_->*handler_)(this);
    }
}

void GxMenuItem::selected() { selected_ = true; }

void GxMenuItem::unselected() { selected_ = false; }

void GxMenuItem::registerScriptTapHandler(int handler) { scriptTapHandler_ = handler; }

void GxMenuItem::unregisterScriptTapHandler() { scriptTapHandler_ = 0; }

bool GxMenuItem::isEnabled() { return enabled_; }

void GxMenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool GxMenuItem::isSelected() { return selected_; }

}  // namespace gx
