/*
 * Draws a run of equal texture tiles through a texture atlas, using one colour uniform.
 * initWithTexture builds the atlas, sets the blend function and opacity mode from the texture's
 * alpha, derives the tile grid and looks up the colour uniform. draw then sends the displayed
 * colour and opacity as that uniform and draws the first quadsToDraw_ quads. The colour setters
 * keep the unmodified colour separately and, when opacity modifies RGB, pass the node a colour
 * multiplied by opacity.
 */
#include "engine/content/GxAtlasNode.h"

#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"

namespace gx {

namespace {

constexpr const char* kColorUniform = "u_color";
constexpr gxColor3B kWhite = {255, 255, 255};

}  // namespace

GxAtlasNode::~GxAtlasNode()
{
    gxReleaseIfHeld(textureAtlas_);
}

bool GxAtlasNode::initWithTexture(GxTexture2D* texture, std::uint32_t tileWidth, std::uint32_t tileHeight,
                                  std::uint32_t itemsToRender)
{
    itemWidth_ = tileWidth;
    itemHeight_ = tileHeight;
    colorUnmodified_ = kWhite;
    opacityModifyRGB_ = true;
    // Starts with the premultiplied blend; updateBlendFunc below switches to plain alpha blending
    // when the texture is not premultiplied.
    blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    auto* atlas = new GxTextureAtlas();
    // On failure the new atlas is released and the node keeps its previous atlas, if any.
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    gxReplaceRetained(textureAtlas_, atlas);
    atlas->release();

    updateBlendFunc();
    updateOpacityModifyRGB();

    GxSize size;
    if (texture != nullptr) {
        size = ignoreContentScaleFactor_ ? texture->getContentSizeInPixels() : texture->getContentSize();
    }
    // A map narrower (or lower) than one tile has no tiles there; the tile size 0 has none at all.
    itemsPerRow_ = itemWidth_ == 0 ? 0 : static_cast<std::uint32_t>(size.width / static_cast<float>(itemWidth_));
    // The column count works like the row count: a 64-high texture with 32-high tiles gives 2, and
    // since fractions are dropped, 70 also gives 2.
    itemsPerColumn_ =
        itemHeight_ == 0 ? 0 : static_cast<std::uint32_t>(size.height / static_cast<float>(itemHeight_));

    quadsToDraw_ = itemsToRender;
    GxGLProgram* program = GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureUColor);
    setShaderProgram(program);
    // Without a program the location is -1, which GL ignores when a uniform is set.
    uniformColor_ = program != nullptr ? gxGL().GetUniformLocation(program->getProgram(), kColorUniform) : -1;
    return true;
}

GxTextureAtlas* GxAtlasNode::getTextureAtlas()
{
    return textureAtlas_;
}

void GxAtlasNode::setTextureAtlas(GxTextureAtlas* textureAtlas)
{
    gxReplaceRetained(textureAtlas_, textureAtlas);
}

gxBlendFunc GxAtlasNode::getBlendFunc()
{
    return blendFunc_;
}

void GxAtlasNode::setBlendFunc(gxBlendFunc blendFunc)
{
    blendFunc_ = blendFunc;
}

std::uint32_t GxAtlasNode::getQuadsToDraw()
{
    return quadsToDraw_;
}

void GxAtlasNode::setQuadsToDraw(std::uint32_t quadsToDraw)
{
    quadsToDraw_ = quadsToDraw;
}

// Does nothing here; subclasses fill the atlas quads.
void GxAtlasNode::updateAtlasValues() {}

GxTexture2D* GxAtlasNode::getTexture()
{
    return textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr;
}

void GxAtlasNode::setTexture(GxTexture2D* texture)
{
    if (textureAtlas_ != nullptr) {
        textureAtlas_->setTexture(texture);
    }
    // The blend function and opacity mode follow the new texture's premultiplied alpha.
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void GxAtlasNode::updateBlendFunc()
{
    GxTexture2D* texture = getTexture();
    // A premultiplied texture keeps the current blend function, even one set through setBlendFunc.
    if (texture == nullptr || !texture->hasPremultipliedAlpha()) {
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void GxAtlasNode::updateOpacityModifyRGB()
{
    GxTexture2D* texture = getTexture();
    opacityModifyRGB_ = texture != nullptr && texture->hasPremultipliedAlpha();
}

void GxAtlasNode::draw()
{
    GxGLProgram* program = getShaderProgram();
    if (program == nullptr || textureAtlas_ == nullptr) {
        return;
    }
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();
    gxGLBlendFunc(blendFunc_.src, blendFunc_.dst);
    // Channels are scaled from 0-255 to 0-1 for the shader.
    const GLfloat colour[4] = {displayedColor_.r / 255.0f, displayedColor_.g / 255.0f, displayedColor_.b / 255.0f,
                               displayedOpacity_ / 255.0f};
    program->setUniformLocationWith4fv(uniformColor_, colour, 1);
    // Only the first quadsToDraw_ quads, starting at index 0, are drawn.
    textureAtlas_->drawNumberOfQuads(quadsToDraw_, 0);
}

void GxAtlasNode::setOpacity(std::uint8_t opacity)
{
    GxNodeRGBA::setOpacity(opacity);
    // The unmodified colour is applied again so the shown channels are multiplied by the new
    // opacity.
    if (opacityModifyRGB_) {
        setColor(colorUnmodified_);
    }
}

const gxColor3B& GxAtlasNode::getColor()
{
    // The node's own colour has the opacity multiplied in, so the unmodified one is returned
    // instead.
    return opacityModifyRGB_ ? colorUnmodified_ : GxNodeRGBA::getColor();
}

void GxAtlasNode::setColor(const gxColor3B& color)
{
    colorUnmodified_ = color;
    gxColor3B shown = color;
    if (opacityModifyRGB_) {
        // E.g. red 200 at displayed opacity 128 gives 200*128/255 = 100, with integer division.
        shown.r = static_cast<std::uint8_t>(color.r * displayedOpacity_ / 255);
        shown.g = static_cast<std::uint8_t>(color.g * displayedOpacity_ / 255);
        shown.b = static_cast<std::uint8_t>(color.b * displayedOpacity_ / 255);
    }
    GxNodeRGBA::setColor(shown);
}

void GxAtlasNode::setOpacityModifyRGB(bool value)
{
    // Read before the switch so the same unmodified colour is reapplied under the new mode.
    const gxColor3B kept = getColor();
    opacityModifyRGB_ = value;
    setColor(kept);
}

bool GxAtlasNode::isOpacityModifyRGB()
{
    return opacityModifyRGB_;
}

}  // namespace gx
