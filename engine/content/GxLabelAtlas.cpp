/*
 * Draws a string as a row of fixed-size tiles cut from one character-map texture. setString stores
 * the text, grows the quad atlas when the text is longer, and calls updateAtlasValues, which
 * writes one quad per byte with that byte's tile coordinates. setString then sets the content size
 * and the number of quads to draw. initWithString sizes the atlas for the first text and stores
 * the start character before the first layout reads it.
 */
#include "engine/content/GxLabelAtlas.h"

#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/scene/GxDirector.h"

#include <cstring>

namespace gx {

bool GxLabelAtlas::initWithString(const char* text, GxTexture2D* texture, std::uint32_t itemWidth,
                                  std::uint32_t itemHeight, std::uint32_t startCharacter)
{
    const char* string = text != nullptr ? text : "";
    // The atlas starts with room for one quad per byte of the first text; a null text counts as
    // empty.
    if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<std::uint32_t>(std::strlen(string)))) {
        return false;
    }
    // Stored before setString, because updateAtlasValues subtracts it from every byte.
    mapStartCharacter_ = startCharacter;
    setString(string);
    return true;
}

void GxLabelAtlas::setString(const char* text)
{
    const char* string = text != nullptr ? text : "";
    const auto length = static_cast<std::uint32_t>(std::strlen(string));
    if (textureAtlas_ == nullptr) {
        return;
    }
    // A longer text first needs more room; if the resize fails, the old text, layout and size all
    // stay.
    if (length > textureAtlas_->getTotalQuads() && !textureAtlas_->resizeCapacity(length)) {
        return;
    }
    string_ = string;
    updateAtlasValues();
    // One tile width per byte: 5 bytes of 16-wide tiles give a content size of 80 by the tile
    // height.
    setContentSize(GxSize(static_cast<float>(length * itemWidth_), static_cast<float>(itemHeight_)));
    // A map narrower than one tile holds no tiles to show.
    quadsToDraw_ = itemsPerRow_ == 0 ? 0 : length;
}

const char* GxLabelAtlas::getString()
{
    return string_.c_str();
}

void GxLabelAtlas::updateAtlasValues()
{
    const auto length = static_cast<std::uint32_t>(string_.size());
    GxTexture2D* texture = textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr;
    // A map narrower than one tile holds no tiles: nothing to lay out (and nothing to divide by).
    if (texture == nullptr || itemsPerRow_ == 0 || length > textureAtlas_->getCapacity()) {
        return;
    }
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Tile sizes are in points while the texture is measured in pixels, so they are scaled unless
    // the label ignores the content scale factor.
    const float scale = ignoreContentScaleFactor_ ? 1.0f : GxDirector::sharedDirector()->getContentScaleFactor();
    const float itemWidthInPixels = static_cast<float>(itemWidth_) * scale;
    const float itemHeightInPixels = static_cast<float>(itemHeight_) * scale;
    const gxColor4B colour = {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};

    gxV3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    for (std::uint32_t index = 0; index < length; ++index) {
        // The byte is wrapped into 0..255 before use: with start character 48 and byte 51, code is
        // 3; with 10 tiles per row that is column 3, row 0.
        const auto code = static_cast<std::uint8_t>(static_cast<std::uint8_t>(string_[index]) - mapStartCharacter_);
        const std::uint32_t column = code % itemsPerRow_;
        const std::uint32_t row = code / itemsPerRow_;
        // Coordinates are fractions of the texture: 32-pixel tiles on a 320-pixel-wide map put
        // column 3 at left 0.3 and right 0.4.
        const float left = static_cast<float>(column) * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = static_cast<float>(row) * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;
        // Quads stand side by side from x 0 on a single row, one tile high; the texture's top row
        // maps to the quad's upper edge.
        const float x1 = static_cast<float>(index * itemWidth_);
        const float x2 = static_cast<float>((index + 1) * itemWidth_);
        const float y2 = static_cast<float>(itemHeight_);

        gxV3F_C4B_T2F_Quad& quad = quads[index];
        quad.tl = {{x1, y2, 0}, colour, {left, top}};
        quad.tr = {{x2, y2, 0}, colour, {right, top}};
        quad.bl = {{x1, 0, 0}, colour, {left, bottom}};
        quad.br = {{x2, 0, 0}, colour, {right, bottom}};
    }
    // The quad count only grows here, to match a longer text.
    if (length > textureAtlas_->getTotalQuads()) {
        textureAtlas_->increaseTotalQuadsWith(length - textureAtlas_->getTotalQuads());
    }
}

}  // namespace gx
