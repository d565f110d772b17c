/*
 * Implements the shared colour arithmetic and its spread down the tree. A node asks its parent for
 * its contribution, combines that with its own real value through gxDisplayedChannel, and hands
 * the result to its coloured children. Their update methods then call back into these functions.
 */
#include "engine/scene/GxRGBACascade.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

namespace {

constexpr double kChannelMaximum = 255.0;

}  // namespace

uint8_t gxDisplayedChannel(uint8_t real, uint8_t parentDisplayed) {
    // The product is taken in int, divided as double and truncated: 200 × 128 / 255 = 100.39 gives
    // 100, and 255 × 255 / 255 gives 255, so the result fits a byte.
    return static_cast<uint8_t>(real * parentDisplayed / kChannelMaximum);
}

gxColor3B gxDisplayedColor(const gxColor3B& real, const gxColor3B& parentDisplayed) {
    return gxColor3B{gxDisplayedChannel(real.r, parentDisplayed.r), gxDisplayedChannel(real.g, parentDisplayed.g),
                     gxDisplayedChannel(real.b, parentDisplayed.b)};
}

uint8_t gxOpacityFromParent(GxNode* parent) {
    auto* coloured = dynamic_cast<GxRGBAProtocol*>(parent);
    if (coloured != nullptr && coloured->isCascadeOpacityEnabled()) {
        return coloured->getDisplayedOpacity();
    }
    return kGxFullOpacity;
}

gxColor3B gxColorFromParent(GxNode* parent) {
    auto* coloured = dynamic_cast<GxRGBAProtocol*>(parent);
    if (coloured != nullptr && coloured->isCascadeColorEnabled()) {
        return coloured->getDisplayedColor();
    }
    return kGxWhite;
}

void gxCascadeOpacityToChildren(GxArray* children, uint8_t displayedOpacity) {
    if (children == nullptr) {
        return;
    }
    for (GxObject* child : *children) {
        // Plain nodes fail the cast and are skipped, so the cascade does not reach through them to
        // their own children.
        if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(child)) {
            coloured->updateDisplayedOpacity(displayedOpacity);
        }
    }
}

void gxCascadeColorToChildren(GxArray* children, const gxColor3B& displayedColor) {
    if (children == nullptr) {
        return;
    }
    for (GxObject* child : *children) {
        if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(child)) {
            coloured->updateDisplayedColor(displayedColor);
        }
    }
}

}  // namespace gx
