/*
 * Tests how a label draws text from one character map of fixed 12 × 32 tiles, with '.' as the
 * first tile. Each character picks a tile by its distance from that start character, counted in
 * rows of the map, and each tile becomes one quad of the label's texture atlas. The fixture builds
 * a blank map and a label over it, holds both, and releases them after each test. Quad positions,
 * texture coordinates, content size and colour are checked with numbers worked from the tile and
 * map sizes.
 */
#include "engine/content/GxLabelAtlas.h"

#include "engine/content/GxTextureAtlas.h"
#include "engine/core/GxImage.h"
#include "tests/engine/content/ContentGLFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace gx::testing {
namespace {

// Holds the label and its map across a test, so that TearDown can release both even when an
// expectation fails halfway.
class LabelAtlasTest : public ContentGLFixture {
protected:
    void TearDown() override
    {
        gxReleaseIfHeld(label_);
        gxReleaseIfHeld(map_);
        ContentGLFixture::TearDown();
    }

    // A blank character map of the given size in pixels.
    GxTexture2D* characterMap(int width, int height)
    {
        // The image only feeds the texture, so it is released as soon as the texture is made from
        // it.
        auto* image = new GxImage();
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, 8));
        // The map is kept in map_ so that TearDown releases the fixture's own reference to it.
        map_ = new GxTexture2D();
        EXPECT_TRUE(map_->initWithImage(image));
        image->release();
        return map_;
    }

    GxLabelAtlas* makeLabel(const char* text, int mapWidth, int mapHeight)
    {
        label_ = new GxLabelAtlas();
        label_->setIgnoreContentScaleFactor(true);
        // Tiles are 12 pixels wide and 32 high, and '.' maps to tile 0; every test's expected
        // numbers follow from these three arguments.
        EXPECT_TRUE(label_->initWithString(text, characterMap(mapWidth, mapHeight), 12, 32, '.'));
        return label_;
    }

    // Reads the atlas's quad array directly, so index must be below the atlas's total quads.
    const gxV3F_C4B_T2F_Quad& quad(std::uint32_t index) { return label_->getTextureAtlas()->getQuads()[index]; }

    GxTexture2D* map_ = nullptr;
    GxLabelAtlas* label_ = nullptr;
};

TEST_F(LabelAtlasTest, StatisticsTextLaysOneTilePerCharacter)
{
    makeLabel("00.0", 256, 32);
    // 256 / 12 leaves 21 whole tiles per row, with 4 pixels spare.
    EXPECT_EQ(label_->getItemsPerRow(), 21u);
    EXPECT_EQ(label_->getQuadsToDraw(), 4u);
    EXPECT_EQ(label_->getTextureAtlas()->getTotalQuads(), 4u);
    // Four characters of 12 pixels give 48.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 48.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 32.0f);
    EXPECT_STREQ(label_->getString(), "00.0");
    // The third character is the full stop, the map's first tile.
    EXPECT_FLOAT_EQ(quad(2).bl.vertices.x, 24.0f);
    EXPECT_FLOAT_EQ(quad(2).tr.vertices.x, 36.0f);
    EXPECT_FLOAT_EQ(quad(2).tr.vertices.y, 32.0f);
    EXPECT_FLOAT_EQ(quad(2).tl.texCoords.u, 0.0f);
    EXPECT_FLOAT_EQ(quad(2).tr.texCoords.u, 12.0f / 256.0f);
    // The map is exactly one tile high, so a tile's bottom edge is at v = 1.
    EXPECT_FLOAT_EQ(quad(2).bl.texCoords.v, 1.0f);
}

TEST_F(LabelAtlasTest, CharacterCodesPickTilesByRowsOfTheMap)
{
    // Ten tiles across, two rows.
    makeLabel("0-", 120, 64);
    // 120 / 12 gives 10 tiles across, and 64 / 32 gives 2 rows.
    EXPECT_EQ(label_->getItemsPerRow(), 10u);
    EXPECT_EQ(label_->getItemsPerColumn(), 2u);
    // "0" is tile 2: column 2 of row 0.
    EXPECT_FLOAT_EQ(quad(0).tl.texCoords.u, 0.2f);
    // Column 2 of 10 spans u from 2 / 10 to 3 / 10.
    EXPECT_FLOAT_EQ(quad(0).br.texCoords.u, 0.3f);
    EXPECT_FLOAT_EQ(quad(0).tl.texCoords.v, 0.0f);
    // One row of two spans v from 0 to 32 / 64.
    EXPECT_FLOAT_EQ(quad(0).br.texCoords.v, 0.5f);
    // "-" lies below the start character and wraps to tile 255: column 5 of row 25.
    EXPECT_FLOAT_EQ(quad(1).tl.texCoords.u, 0.5f);
    // '-' is one below '.', so the tile index wraps to 255; 255 % 10 gives column 5, and 255 / 10
    // gives row 25, whose top is at 25 × 0.5.
    EXPECT_FLOAT_EQ(quad(1).tl.texCoords.v, 12.5f);
}

TEST_F(LabelAtlasTest, ShorterTextKeepsTheAtlasButDrawsFewerQuads)
{
    makeLabel("0000", 256, 32);
    label_->setString("12");
    // The atlas keeps the four quads it made for "0000"; only the number of quads to draw drops to
    // 2.
    EXPECT_EQ(label_->getTextureAtlas()->getCapacity(), 4u);
    EXPECT_EQ(label_->getTextureAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(label_->getQuadsToDraw(), 2u);
    // The content size follows the drawn text: 2 × 12.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 24.0f);
    label_->setString("123456");
    // Six characters overflow the old capacity of 4, so the atlas grows to hold them all.
    EXPECT_EQ(label_->getTextureAtlas()->getCapacity(), 6u);
    EXPECT_EQ(label_->getTextureAtlas()->getTotalQuads(), 6u);
    EXPECT_EQ(label_->getQuadsToDraw(), 6u);
}

TEST_F(LabelAtlasTest, OpacityIsMultipliedIntoTheColourItWasGiven)
{
    makeLabel("0", 256, 32);
    label_->setOpacityModifyRGB(true);
    label_->setOpacity(128);
    label_->setColor(gxColor3B{200, 100, 50});
    // getColor keeps the colour as it was set, whatever the opacity.
    EXPECT_EQ(label_->getColor().r, 200);
    EXPECT_EQ(label_->getColor().b, 50);
    // Each component times 128 / 255, truncated: 200 gives 100, 100 gives 50, 50 gives 25.
    EXPECT_EQ(label_->getDisplayedColor().r, 100);
    EXPECT_EQ(label_->getDisplayedColor().g, 50);
    EXPECT_EQ(label_->getDisplayedColor().b, 25);
    label_->setOpacityModifyRGB(false);
    // Without the opacity multiply, the displayed colour is the set colour again.
    EXPECT_EQ(label_->getDisplayedColor().r, 200);
}

TEST_F(LabelAtlasTest, StraightAlphaMapBlendsBySourceAlpha)
{
    makeLabel("0", 256, 32);
    // The map is made from raw, straight-alpha pixels, so the label blends by source alpha and
    // does not multiply opacity into its colour.
    EXPECT_EQ(label_->getBlendFunc().src, static_cast<std::uint32_t>(GL_SRC_ALPHA));
    EXPECT_FALSE(label_->isOpacityModifyRGB());
}

TEST_F(LabelAtlasTest, MapNarrowerThanOneTileShowsNoTiles)
{
    makeLabel("00", 8, 32);
    // An 8-pixel map holds no whole 12-pixel tile, so no character finds a tile, now or after the
    // text grows.
    EXPECT_EQ(label_->getItemsPerRow(), 0u);
    EXPECT_EQ(label_->getQuadsToDraw(), 0u);
    label_->setString("000");
    EXPECT_EQ(label_->getQuadsToDraw(), 0u);
}

}  // namespace
}  // namespace gx::testing
