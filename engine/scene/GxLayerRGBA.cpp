/*
 * Keeps a layer's real colour and opacity, set by the caller, and its displayed ones, which
 * GxLayerColor draws with. A setter writes both, then, when cascading is on, recomputes the
 * displayed value from the parent's through gxDisplayedChannel or gxDisplayedColor and passes it
 * to the children.
 */
#include "engine/scene/GxLayerRGBA.h"

#include "engine/scene/GxRGBACascade.h"

namespace gx {

GxLayerRGBA::GxLayerRGBA()
    : displayedOpacity_(kGxFullOpacity),
      realOpacity_(kGxFullOpacity),
      displayedColor_(kGxWhite),
      realColor_(kGxWhite),
      cascadeOpacityEnabled_(false),
      cascadeColorEnabled_(false) {}

GxLayerRGBA::~GxLayerRGBA() = default;

GxLayerRGBA* GxLayerRGBA::create() {
    GxLayerRGBA* layer = new GxLayerRGBA();
    return gxAutoreleaseIfInitialized(layer, layer->init());
}

bool GxLayerRGBA::init() {
    if (!GxLayer::init()) {
        return false;
    }
    // init resets what the constructor already set, so a layer initialised again returns to full
    // white.
    displayedOpacity_ = realOpacity_ = kGxFullOpacity;
    displayedColor_ = realColor_ = kGxWhite;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

uint8_t GxLayerRGBA::getOpacity() {
    // getOpacity reports the real value, not the one after the parent's opacity is applied.
    return realOpacity_;
}

uint8_t GxLayerRGBA::getDisplayedOpacity() {
    return displayedOpacity_;
}

void GxLayerRGBA::setOpacity(uint8_t opacity) {
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) {
        updateDisplayedOpacity(gxOpacityFromParent(getParent()));
    }
}

void GxLayerRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = gxDisplayedChannel(realOpacity_, parentOpacity);
    // Children receive the new displayed value only while cascading is on for this layer.
    if (cascadeOpacityEnabled_) {
        gxCascadeOpacityToChildren(getChildren(), displayedOpacity_);
    }
}

bool GxLayerRGBA::isCascadeOpacityEnabled() {
    return cascadeOpacityEnabled_;
}

void GxLayerRGBA::setCascadeOpacityEnabled(bool enabled) {
    // Turning cascading on or off recomputes nothing; the next setOpacity or update applies it.
    cascadeOpacityEnabled_ = enabled;
}

const gxColor3B& GxLayerRGBA::getColor() {
    return realColor_;
}

const gxColor3B& GxLayerRGBA::getDisplayedColor() {
    return displayedColor_;
}

void GxLayerRGBA::setColor(const gxColor3B& color) {
    displayedColor_ = realColor_ = color;
    if (cascadeColorEnabled_) {
        updateDisplayedColor(gxColorFromParent(getParent()));
    }
}

void GxLayerRGBA::updateDisplayedColor(const gxColor3B& parentColor) {
    displayedColor_ = gxDisplayedColor(realColor_, parentColor);
    if (cascadeColorEnabled_) {
        gxCascadeColorToChildren(getChildren(), displayedColor_);
    }
}

bool GxLayerRGBA::isCascadeColorEnabled() {
    return cascadeColorEnabled_;
}

void GxLayerRGBA::setCascadeColorEnabled(bool enabled) {
    cascadeColorEnabled_ = enabled;
}

// The request is ignored and isOpacityModifyRGB always reports false.
void GxLayerRGBA::setOpacityModifyRGB(bool /*modify*/) {}

bool GxLayerRGBA::isOpacityModifyRGB() {
    return false;
}

}  // namespace gx
