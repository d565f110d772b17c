#pragma once

#include "engine/content/GxTextureProtocol.h"
#include "engine/core/GxTypes.h"
#include "engine/scene/GxNodeRGBA.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace gx {

class GxTextureAtlas;

// A node drawing a run of equal tiles cut from one texture, in one colour: the colour reaches the
// shader as a uniform, not through the quads. Subclasses lay out the quads in updateAtlasValues.
class GxAtlasNode : public GxNodeRGBA, public GxTextureProtocol {
public:
    GxAtlasNode() = default;
    ~GxAtlasNode() override;

    // Tile sizes are in points (pixels when the content scale is ignored).
    bool initWithTexture(GxTexture2D* texture, std::uint32_t tileWidth, std::uint32_t tileHeight,
                         std::uint32_t itemsToRender);
    // Takes effect on the tile layout only when called before initWithTexture.
    void setIgnoreContentScaleFactor(bool ignore) { ignoreContentScaleFactor_ = ignore; }

    virtual GxTextureAtlas* getTextureAtlas();
    virtual void setTextureAtlas(GxTextureAtlas* textureAtlas);
    gxBlendFunc getBlendFunc() override;
    void setBlendFunc(gxBlendFunc blendFunc) override;
    virtual std::uint32_t getQuadsToDraw();
    virtual void setQuadsToDraw(std::uint32_t quadsToDraw);
    virtual void updateAtlasValues();
    GxTexture2D* getTexture() override;
    void setTexture(GxTexture2D* texture) override;

    void draw() override;

    void setOpacity(std::uint8_t opacity) override;
    const gxColor3B& getColor() override;
    void setColor(const gxColor3B& color) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    std::uint32_t getItemsPerRow() const { return itemsPerRow_; }
    std::uint32_t getItemsPerColumn() const { return itemsPerColumn_; }

protected:
    void updateBlendFunc();
    void updateOpacityModifyRGB();

    std::uint32_t itemsPerRow_ = 0;
    std::uint32_t itemsPerColumn_ = 0;
    std::uint32_t itemWidth_ = 0;
    std::uint32_t itemHeight_ = 0;
    // The colour last set, before the opacity is multiplied in.
    gxColor3B colorUnmodified_ = {0, 0, 0};
    GxTextureAtlas* textureAtlas_ = nullptr;  // retained
    bool opacityModifyRGB_ = false;
    gxBlendFunc blendFunc_ = {0, 0};
    std::uint32_t quadsToDraw_ = 0;
    GLint uniformColor_ = 0;
    bool ignoreContentScaleFactor_ = false;
};

}  // namespace gx
