#include "engine/scene/GxNodeRGBA.h"

#include "engine/core/GxArray.h"

namespace gx {

namespace {

constexpr double kChannelMaximum = 255.0;

// Truncated toward zero, as the displayed values are defined.
uint8_t blendChannel(uint8_t real, uint8_t parent) {
    return static_cast<uint8_t>(real * parent / kChannelMaximum);
}

}  // namespace

GxNodeRGBA::GxNodeRGBA() = default;

GxNodeRGBA::~GxNodeRGBA() = default;

bool GxNodeRGBA::init() {
    displayedOpacity_ = realOpacity_ = kOpaque;
    displayedColor_ = realColor_ = kWhite;
    cascadeOpacityEnabled_ = cascadeColorEnabled_ = false;
    return true;
}

uint8_t GxNodeRGBA::getOpacity() { return realOpacity_; }
uint8_t GxNodeRGBA::getDisplayedOpacity() { return displayedOpacity_; }

void GxNodeRGBA::setOpacity(uint8_t opacity) {
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) {
        uint8_t parentOpacity = kOpaque;
        GxRGBAProtocol* parent = dynamic_cast<GxRGBAProtocol*>(parent_);
        if (parent != nullptr && parent->isCascadeOpacityEnabled()) {
            parentOpacity = parent->getDisplayedOpacity();
        }
        updateDisplayedOpacity(parentOpacity);
    }
}

void GxNodeRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = blendChannel(realOpacity_, parentOpacity);
    if (cascadeOpacityEnabled_ && children_ != nullptr) {
        for (GxObject* child : *children_) {
            if (GxRGBAProtocol* coloured = dynamic_cast<GxRGBAProtocol*>(child)) {
                coloured->updateDisplayedOpacity(displayedOpacity_);
            }
        }
    }
}

bool GxNodeRGBA::isCascadeOpacityEnabled() { return cascadeOpacityEnabled_; }
void GxNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled) { cascadeOpacityEnabled_ = cascadeOpacityEnabled; }

const gxColor3B& GxNodeRGBA::getColor() { return realColor_; }
const gxColor3B& GxNodeRGBA::getDisplayedColor() { return displayedColor_; }

void GxNodeRGBA::setColor(const gxColor3B& color) {
    displayedColor_ = realColor_ = color;
    if (cascadeColorEnabled_) {
        gxColor3B parentColor = kWhite;
        GxRGBAProtocol* parent = dynamic_cast<GxRGBAProtocol*>(parent_);
        if (parent != nullptr && parent->isCascadeColorEnabled()) {
            parentColor = parent->getDisplayedColor();
        }
        updateDisplayedColor(parentColor);
    }
}

void GxNodeRGBA::updateDisplayedColor(const gxColor3B& parentColor) {
    displayedColor_.r = blendChannel(realColor_.r, parentColor.r);
    displayedColor_.g = blendChannel(realColor_.g, parentColor.g);
    displayedColor_.b = blendChannel(realColor_.b, parentColor.b);
    if (cascadeColorEnabled_ && children_ != nullptr) {
        for (GxObject* child : *children_) {
            if (GxRGBAProtocol* coloured = dynamic_cast<GxRGBAProtocol*>(child)) {
                coloured->updateDisplayedColor(displayedColor_);
            }
        }
    }
}

bool GxNodeRGBA::isCascadeColorEnabled() { return cascadeColorEnabled_; }
void GxNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled) { cascadeColorEnabled_ = cascadeColorEnabled; }

void GxNodeRGBA::setOpacityModifyRGB(bool) {}
bool GxNodeRGBA::isOpacityModifyRGB() { return false; }

}  // namespace gx
