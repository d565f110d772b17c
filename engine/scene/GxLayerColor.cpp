/*
 * Draws a rectangle from four corner positions and four corner colours kept beside the node's
 * colour state. setContentSize rewrites the corner positions, and each colour or opacity change
 * goes through updateColor to rewrite the corner colours, so draw only hands both arrays to the
 * position-colour shader as a triangle strip.
 */
#include "engine/scene/GxLayerColor.h"

#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"

namespace gx {

namespace {

constexpr gxColor4B kTransparentBlack = {0, 0, 0, 0};
// Premultiplied-alpha blending until initWithColor picks straight alpha.
constexpr gxBlendFunc kConstructedBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr gxBlendFunc kStraightAlphaBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

}  // namespace

GxLayerColor::GxLayerColor() : squareVertices_{}, squareColors_{}, blendFunc_(kConstructedBlendFunc) {}

GxLayerColor::~GxLayerColor() = default;

GxLayerColor* GxLayerColor::create() {
    GxLayerColor* layer = new GxLayerColor();
    return gxAutoreleaseIfInitialized(layer, layer->init());
}

bool GxLayerColor::init() {
    const GxSize& winSize = GxDirector::sharedDirector()->getWinSize();
    return initWithColor(kTransparentBlack, winSize.width, winSize.height);
}

bool GxLayerColor::initWithColor(const gxColor4B& color, float width, float height) {
    // If the base init fails, nothing below runs and the method still returns true.
    if (GxLayerRGBA::init()) {
        blendFunc_ = kStraightAlphaBlendFunc;
        // Colour and opacity are written directly instead of through setColor and setOpacity, so
        // one updateColor call fills the corners.
        displayedColor_ = realColor_ = gxColor3B{color.r, color.g, color.b};
        displayedOpacity_ = realOpacity_ = color.a;
        // Resetting the corners leaves corner 0 at the origin; setContentSize then fills the other
        // three.
        for (gxVertex2F& vertex : squareVertices_) {
            vertex = gxVertex2F{0.0f, 0.0f};
        }
        updateColor();
        setContentSize(GxSize(width, height));
        setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionColor));
    }
    return true;
}

bool GxLayerColor::initWithColor(const gxColor4B& color) {
    const GxSize& winSize = GxDirector::sharedDirector()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

gxBlendFunc GxLayerColor::getBlendFunc() {
    return blendFunc_;
}

void GxLayerColor::setBlendFunc(gxBlendFunc blendFunc) {
    blendFunc_ = blendFunc;
}

void GxLayerColor::setContentSize(const GxSize& size) {
    // Example: 100 by 50 gives (0, 0), (100, 0), (0, 50), (100, 50); the coordinates not written
    // here stay 0 from initWithColor.
    squareVertices_[1].x = size.width;
    squareVertices_[2].y = size.height;
    squareVertices_[3] = gxVertex2F{size.width, size.height};
    GxLayerRGBA::setContentSize(size);
}

void GxLayerColor::updateColor() {
    // Example: colour (255, 128, 0) at opacity 51 gives (1.0, about 0.502, 0.0, 0.2) at every
    // corner; the channels are not premultiplied by alpha.
    const gxColor4F colour = {displayedColor_.r / 255.0f, displayedColor_.g / 255.0f,
                              displayedColor_.b / 255.0f, displayedOpacity_ / 255.0f};
    for (gxColor4F& corner : squareColors_) {
        corner = colour;
    }
}

void GxLayerColor::setColor(const gxColor3B& color) {
    GxLayerRGBA::setColor(color);
    updateColor();
}

void GxLayerColor::setOpacity(uint8_t opacity) {
    GxLayerRGBA::setOpacity(opacity);
    updateColor();
}

void GxLayerColor::draw() {
    GxGLProgram* program = getShaderProgram();
    // Without a shader program the layer draws nothing and the draw count is unchanged.
    if (program == nullptr) {
        return;
    }
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();

    gxGLEnableVertexAttribs(kGxVertexAttribFlagPosition | kGxVertexAttribFlagColor);
    gxGL().VertexAttribPointer(kGxVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, squareVertices_);
    gxGL().VertexAttribPointer(kGxVertexAttribColor, 4, GL_FLOAT, GL_FALSE, 0, squareColors_);
    gxGLBlendFunc(blendFunc_.src, blendFunc_.dst);
    // Four vertices in strip order make the two triangles of the rectangle.
    gxGL().DrawArrays(GL_TRIANGLE_STRIP, 0, kCornerCount);
    ++gxDrawCount;
}

}  // namespace gx
