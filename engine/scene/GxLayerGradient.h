#pragma once

#include "engine/scene/GxLayerColor.h"

namespace gx {

// A colour layer whose corners run from a start colour (the layer's colour) to an end colour
// along a direction vector.
class GxLayerGradient : public GxLayerColor {
public:
    GxLayerGradient();
    ~GxLayerGradient() override;

    static GxLayerGradient* create();

    // Opaque black to opaque black, downwards.
    bool init() override;
    // Downwards: the start colour at the top, the end colour at the bottom.
    virtual bool initWithColor(const gxColor4B& start, const gxColor4B& end);
    // Always true.
    virtual bool initWithColor(const gxColor4B& start, const gxColor4B& end, const GxPoint& vector);
    using GxLayerColor::initWithColor;

    virtual const gxColor3B& getStartColor();
    virtual void setStartColor(const gxColor3B& color);
    virtual const gxColor3B& getEndColor();
    virtual void setEndColor(const gxColor3B& color);
    virtual uint8_t getStartOpacity();
    virtual void setStartOpacity(uint8_t opacity);
    virtual uint8_t getEndOpacity();
    virtual void setEndOpacity(uint8_t opacity);
    virtual const GxPoint& getVector();
    virtual void setVector(const GxPoint& vector);
    // Compressed: an axis-aligned vector is stretched to the diagonal's length, so the start and
    // end colours reach the edges exactly.
    virtual void setCompressedInterpolation(bool compressed);
    virtual bool isCompressedInterpolation();

protected:
    void updateColor() override;

    gxColor3B endColor_;
    uint8_t startOpacity_;
    uint8_t endOpacity_;
    GxPoint alongVector_;
    bool compressedInterpolation_;
};

}  // namespace gx
