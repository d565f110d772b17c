/*
 * Keeps a node's real and displayed colour and opacity. Each setter stores the real value. When
 * cascading is on, it also recomputes the displayed value from the parent and pushes it down to
 * the children, whose update methods recurse in turn. With cascading off, the displayed value
 * equals the real one and the children keep what they had.
 */
#include "engine/scene/GxNodeRGBA.h"

namespace gx {

GxNodeRGBA::GxNodeRGBA() = default;

GxNodeRGBA::~GxNodeRGBA() = default;

bool GxNodeRGBA::init() {
    // Resets real and displayed values to full opacity and white and turns both cascades off,
    // whatever was set before.
    displayedOpacity_ = realOpacity_ = kGxFullOpacity;
    displayedColor_ = realColor_ = kGxWhite;
    cascadeOpacityEnabled_ = cascadeColorEnabled_ = false;
    return true;
}

uint8_t GxNodeRGBA::getOpacity() { return realOpacity_; }
uint8_t GxNodeRGBA::getDisplayedOpacity() { return displayedOpacity_; }

void GxNodeRGBA::setOpacity(uint8_t opacity) {
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) {
        // The displayed value is recomputed against what the parent hands down: real 200 under a
        // cascading parent displaying 128 gives 100.
        updateDisplayedOpacity(gxOpacityFromParent(parent_));
    }
}

void GxNodeRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = gxDisplayedChannel(realOpacity_, parentOpacity);
    if (cascadeOpacityEnabled_) {
        gxCascadeOpacityToChildren(children_, displayedOpacity_);
    }
}

bool GxNodeRGBA::isCascadeOpacityEnabled() { return cascadeOpacityEnabled_; }
void GxNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled) { cascadeOpacityEnabled_ = cascadeOpacityEnabled; }

const gxColor3B& GxNodeRGBA::getColor() { return realColor_; }
const gxColor3B& GxNodeRGBA::getDisplayedColor() { return displayedColor_; }

void GxNodeRGBA::setColor(const gxColor3B& color) {
    displayedColor_ = realColor_ = color;
    if (cascadeColorEnabled_) {
        updateDisplayedColor(gxColorFromParent(parent_));
    }
}

void GxNodeRGBA::updateDisplayedColor(const gxColor3B& parentColor) {
    displayedColor_ = gxDisplayedColor(realColor_, parentColor);
    if (cascadeColorEnabled_) {
        gxCascadeColorToChildren(children_, displayedColor_);
    }
}

bool GxNodeRGBA::isCascadeColorEnabled() { return cascadeColorEnabled_; }
void GxNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled) { cascadeColorEnabled_ = cascadeColorEnabled; }

void GxNodeRGBA::setOpacityModifyRGB(bool) {}
bool GxNodeRGBA::isOpacityModifyRGB() { return false; }

}  // namespace gx
