#pragma once

#include "engine/core/GxTypes.h"

#include <cstdint>

namespace gx {

// Colour and opacity of a node: a real value (what it was given) and a displayed value (what it draws
// with, after its parent's contribution), optionally cascaded to its children.
class GxRGBAProtocol {
public:
    virtual ~GxRGBAProtocol() = default;

    virtual void setColor(const gxColor3B& color) = 0;
    virtual const gxColor3B& getColor() = 0;
    virtual const gxColor3B& getDisplayedColor() = 0;
    virtual uint8_t getDisplayedOpacity() = 0;
    virtual uint8_t getOpacity() = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    // Whether the opacity is premultiplied into the colour when drawing.
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const gxColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

}  // namespace gx
