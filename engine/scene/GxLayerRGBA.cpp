#include "engine/scene/GxLayerRGBA.h"

#include "engine/core/GxArray.h"

namespace gx {

namespace {

constexpr uint8_t kFullOpacity = 255;
constexpr gxColor3B kWhite = {255, 255, 255};

uint8_t scaledChannel(uint8_t real, uint8_t parent) {
    return static_cast<uint8_t>(real * parent / 255.0);
}

}  // namespace

GxLayerRGBA::GxLayerRGBA()
    : displayedOpacity_(kFullOpacity),
      realOpacity_(kFullOpacity),
      displayedColor_(kWhite),
      realColor_(kWhite),
      cascadeOpacityEnabled_(false),
      cascadeColorEnabled_(false) {}

GxLayerRGBA::~GxLayerRGBA() = default;

GxLayerRGBA* GxLayerRGBA::create() {
    GxLayerRGBA* layer = new GxLayerRGBA();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GxLayerRGBA::init() {
    if (!GxLayer::init()) {
        return false;
    }
    displayedOpacity_ = realOpacity_ = kFullOpacity;
    displayedColor_ = realColor_ = kWhite;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

uint8_t GxLayerRGBA::getOpacity() {
    return realOpacity_;
}

uint8_t GxLayerRGBA::getDisplayedOpacity() {
    return displayedOpacity_;
}

void GxLayerRGBA::setOpacity(uint8_t opacity) {
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) {
        uint8_t parentOpacity = kFullOpacity;
        auto* parent = dynamic_cast<GxRGBAProtocol*>(getParent());
        if (parent != nullptr && parent->isCascadeOpacityEnabled()) {
            parentOpacity = parent->getDisplayedOpacity();
        }
        updateDisplayedOpacity(parentOpacity);
    }
}

void GxLayerRGBA::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaledChannel(realOpacity_, parentOpacity);
    if (cascadeOpacityEnabled_ && getChildren() != nullptr) {
        for (GxObject* child : *getChildren()) {
            if (auto* rgbaChild = dynamic_cast<GxRGBAProtocol*>(child)) {
                rgbaChild->updateDisplayedOpacity(displayedOpacity_);
            }
        }
    }
}

bool GxLayerRGBA::isCascadeOpacityEnabled() {
    return cascadeOpacityEnabled_;
}

void GxLayerRGBA::setCascadeOpacityEnabled(bool enabled) {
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
        gxColor3B parentColor = kWhite;
        auto* parent = dynamic_cast<GxRGBAProtocol*>(getParent());
        if (parent != nullptr && parent->isCascadeColorEnabled()) {
            parentColor = parent->getDisplayedColor();
        }
        updateDisplayedColor(parentColor);
    }
}

void GxLayerRGBA::updateDisplayedColor(const gxColor3B& parentColor) {
    displayedColor_ = gxColor3B{scaledChannel(realColor_.r, parentColor.r),
                                scaledChannel(realColor_.g, parentColor.g),
                                scaledChannel(realColor_.b, parentColor.b)};
    if (cascadeColorEnabled_ && getChildren() != nullptr) {
        for (GxObject* child : *getChildren()) {
            if (auto* rgbaChild = dynamic_cast<GxRGBAProtocol*>(child)) {
                rgbaChild->updateDisplayedColor(displayedColor_);
            }
        }
    }
}

bool GxLayerRGBA::isCascadeColorEnabled() {
    return cascadeColorEnabled_;
}

void GxLayerRGBA::setCascadeColorEnabled(bool enabled) {
    cascadeColorEnabled_ = enabled;
}

void GxLayerRGBA::setOpacityModifyRGB(bool /*modify*/) {}

bool GxLayerRGBA::isOpacityModifyRGB() {
    return false;
}

}  // namespace gx
