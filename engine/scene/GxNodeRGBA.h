#pragma once

#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBACascade.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

// A node with colour and opacity. Displayed channel = truncate(real × parent's displayed / 255), where
// the parent counts only when it has colour and cascades; white and 255 otherwise.
class GxNodeRGBA : public GxNode, public GxRGBAProtocol {
public:
    GxNodeRGBA();
    ~GxNodeRGBA() override;

    bool init() override;

    uint8_t getOpacity() override;
    uint8_t getDisplayedOpacity() override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    // Recomputes nothing.
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;

    const gxColor3B& getColor() override;
    const gxColor3B& getDisplayedColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    // Recomputes nothing.
    void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    // Plain nodes draw nothing, so the pair has no meaning here: the setter is ignored.
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

protected:
    uint8_t displayedOpacity_ = kGxFullOpacity;
    uint8_t realOpacity_ = kGxFullOpacity;
    gxColor3B displayedColor_ = kGxWhite;
    gxColor3B realColor_ = kGxWhite;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;
};

}  // namespace gx
