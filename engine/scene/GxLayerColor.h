#pragma once

#include "engine/scene/GxBlendProtocol.h"
#include "engine/scene/GxLayerRGBA.h"

namespace gx {

// A vertex position of the colour layer's rectangle.
struct gxVertex2F {
    float x;
    float y;
};

// A layer that draws a rectangle of its content size in one colour (or, through updateColor in a
// subclass, one colour per corner).
class GxLayerColor : public GxLayerRGBA, public GxBlendProtocol {
public:
    // Corners in strip order: (0, 0), (w, 0), (0, h), (w, h).
    static constexpr int kCornerCount = 4;

    GxLayerColor();
    ~GxLayerColor() override;

    // Transparent black of the window size.
    static GxLayerColor* create();

    // Transparent black of the window size.
    bool init() override;
    // Always true.
    virtual bool initWithColor(const gxColor4B& color, float width, float height);
    // The colour at the window size. Always true.
    virtual bool initWithColor(const gxColor4B& color);

    gxBlendFunc getBlendFunc() override;
    void setBlendFunc(gxBlendFunc blendFunc) override;

    void setContentSize(const GxSize& size) override;
    void draw() override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const gxColor3B& color) override;

    const gxVertex2F* getSquareVertices() const { return squareVertices_; }
    const gxColor4F* getSquareColors() const { return squareColors_; }

protected:
    // Recomputes the corner colours from the displayed colour and opacity.
    virtual void updateColor();

    gxVertex2F squareVertices_[kCornerCount];
    gxColor4F squareColors_[kCornerCount];
    gxBlendFunc blendFunc_;
};

}  // namespace gx
