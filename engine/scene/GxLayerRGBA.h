#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/scene/GxNodeRGBA.h"

namespace gx {

// A layer with a colour and an opacity that can cascade from its parent to its children, as an
// RGBA node does.
class GxLayerRGBA : public GxLayer, public GxRGBAProtocol {
public:
    GxLayerRGBA();
    ~GxLayerRGBA() override;

    static GxLayerRGBA* create();

    // The layer's init, then opaque white without cascading.
    bool init() override;

    uint8_t getOpacity() override;
    uint8_t getDisplayedOpacity() override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    void setCascadeOpacityEnabled(bool enabled) override;

    const gxColor3B& getColor() override;
    const gxColor3B& getDisplayedColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    void setCascadeColorEnabled(bool enabled) override;

    // Layers have no premultiplied texture: opacity never modifies the colour.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

protected:
    uint8_t displayedOpacity_;
    uint8_t realOpacity_;
    gxColor3B displayedColor_;
    gxColor3B realColor_;
    bool cascadeOpacityEnabled_;
    bool cascadeColorEnabled_;
};

}  // namespace gx
