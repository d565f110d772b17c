/*
 * Tests the colour and gradient layers without drawing, by reading the corner colours and vertices
 * they compute. A colour layer is checked for its default size, blending, shader and fully
 * transparent start, and for how opacity and colour spread to every corner. Gradient cases give
 * the weight of the start colour at each corner for a direction vector, with and without
 * compressed interpolation, then check how the displayed opacity and later colour changes feed the
 * corners.
 */
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxLayerGradient.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>

namespace gx::test {
namespace {

using LayerColorTest = HeadlessDirectorFixture;

TEST_F(LayerColorTest, ColourLayerStartsTransparentBlackWithStraightAlpha) {
    GxLayerColor* layer = GxLayerColor::create();
    ASSERT_NE(layer, nullptr);
    // A layer made without a size is expected to take the 480-wide size that the drawing tests'
    // pixel math also assumes.
    EXPECT_EQ(layer->getContentSize().width, 480.0f);
    EXPECT_EQ(layer->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
    EXPECT_EQ(layer->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(layer->getShaderProgram(), GxShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor"));
    EXPECT_EQ(layer->getOpacity(), 0);
    for (int corner = 0; corner < GxLayerColor::kCornerCount; ++corner) {
        EXPECT_EQ(layer->getSquareColors()[corner].a, 0.0f);
    }
}

TEST_F(LayerColorTest, ColourLayerVerticesFollowTheContentSize) {
    GxLayerColor* layer = GxLayerColor::create();
    layer->setContentSize(GxSize(100, 50));
    // Corners run bottom left, bottom right, top left, top right.
    const gxVertex2F expected[] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int corner = 0; corner < GxLayerColor::kCornerCount; ++corner) {
        EXPECT_EQ(layer->getSquareVertices()[corner].x, expected[corner].x) << corner;
        EXPECT_EQ(layer->getSquareVertices()[corner].y, expected[corner].y) << corner;
    }
}

TEST_F(LayerColorTest, ColourLayerOpacityAndColourReachEveryCorner) {
    auto* layer = new GxLayerColor();
    layer->initWithColor(gxColor4B{255, 0, 0, 255}, 10, 10);
    // Opacity 128 gives alpha 128/255 and green 51 gives 0.2; the red set at init is replaced on
    // every corner.
    layer->setOpacity(128);
    layer->setColor(gxColor3B{0, 51, 255});
    for (int corner = 0; corner < GxLayerColor::kCornerCount; ++corner) {
        const gxColor4F colour = layer->getSquareColors()[corner];
        EXPECT_FLOAT_EQ(colour.a, 128 / 255.0f);
        EXPECT_FLOAT_EQ(colour.r, 0.0f);
        EXPECT_FLOAT_EQ(colour.g, 0.2f);
        EXPECT_FLOAT_EQ(colour.b, 1.0f);
    }
    layer->release();
}

struct GradientCase {
    const char* name;
    GxPoint vector;
    bool compressed;
    // Weight of the start colour at corners 0 to 3 ((0,0), (w,0), (0,h), (w,h)).
    float startWeights[4];
};

TEST_F(LayerColorTest, GradientCornersWeighTheStartColourAlongTheVector) {
    // About 0.854: for a rightward vector without compression, the left corners keep 0.854 of the
    // start colour and the right ones 0.146, instead of 1 and 0.
    const float uncompressedNear = (std::sqrt(2.0f) + 1) / (2 * std::sqrt(2.0f));
    // With compression the corners reach pure start and end colours; for the diagonal the test
    // expects the same weights either way, and the vector (0, -20) gives the same as (0, -1), so
    // only direction counts.
    const GradientCase cases[] = {
        {"down", GxPoint(0, -1), true, {0, 0, 1, 1}},
        {"right", GxPoint(1, 0), true, {1, 0, 1, 0}},
        {"diagonal", GxPoint(1, 1), true, {1, 0.5f, 0.5f, 0}},
        {"diagonal uncompressed", GxPoint(1, 1), false, {1, 0.5f, 0.5f, 0}},
        {"right uncompressed", GxPoint(1, 0), false,
         {uncompressedNear, 1 - uncompressedNear, uncompressedNear, 1 - uncompressedNear}},
        {"long vector", GxPoint(0, -20), true, {0, 0, 1, 1}},
    };
    const gxColor4B red = {255, 0, 0, 255};
    const gxColor4B blue = {0, 0, 255, 255};
    for (const GradientCase& c : cases) {
        auto* layer = new GxLayerGradient();
        layer->initWithColor(red, blue, c.vector);
        layer->setCompressedInterpolation(c.compressed);
        for (int corner = 0; corner < GxLayerColor::kCornerCount; ++corner) {
            const gxColor4F colour = layer->getSquareColors()[corner];
            EXPECT_NEAR(colour.r, c.startWeights[corner], 1e-5f) << c.name << " corner " << corner;
            // Red is the start and blue the end colour, so red reads as the start weight and blue
            // as its complement.
            EXPECT_NEAR(colour.b, 1 - c.startWeights[corner], 1e-5f) << c.name << " corner " << corner;
            EXPECT_NEAR(colour.a, 1.0f, 1e-5f) << c.name << " corner " << corner;
        }
        layer->release();
    }
}

TEST_F(LayerColorTest, GradientWithoutDirectionShowsTheDisplayedColour) {
    auto* layer = new GxLayerGradient();
    // With a zero vector every corner is expected to take the layer's own colour, red from the
    // start colour, and its displayed opacity 51/255 = 0.2; the start alpha of 100 plays no part.
    layer->initWithColor(gxColor4B{255, 0, 0, 100}, gxColor4B{0, 0, 255, 255}, GxPoint(0, 0));
    layer->setOpacity(51);
    for (int corner = 0; corner < GxLayerColor::kCornerCount; ++corner) {
        const gxColor4F colour = layer->getSquareColors()[corner];
        EXPECT_FLOAT_EQ(colour.r, 1.0f);
        EXPECT_FLOAT_EQ(colour.b, 0.0f);
        EXPECT_FLOAT_EQ(colour.a, 0.2f);
    }
    layer->release();
}

TEST_F(LayerColorTest, GradientOpacitiesScaleWithTheDisplayedOpacity) {
    auto* layer = new GxLayerGradient();
    layer->initWithColor(gxColor4B{255, 0, 0, 0}, gxColor4B{0, 0, 255, 255});
    // Each corner's alpha is its start or end alpha times the displayed opacity: 255/255 × 128/255
    // at the bottom, 0 × 128/255 at the top.
    layer->setOpacity(128);
    // Downwards: corners 0 and 1 (bottom) take the end, 2 and 3 (top) the start.
    EXPECT_FLOAT_EQ(layer->getSquareColors()[0].a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[1].a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[2].a, 0.0f);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[3].a, 0.0f);

    // Changing either colour updates the corners at once, with no further call.
    layer->setEndColor(gxColor3B{0, 255, 0});
    EXPECT_FLOAT_EQ(layer->getSquareColors()[0].g, 1.0f);
    layer->setStartColor(gxColor3B{0, 0, 255});
    EXPECT_FLOAT_EQ(layer->getSquareColors()[3].b, 1.0f);
    EXPECT_EQ(layer->getStartColor().b, 255);
    layer->release();
}

TEST_F(LayerColorTest, DefaultGradientIsOpaqueBlackDownwards) {
    GxLayerGradient* layer = GxLayerGradient::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getVector().x, 0.0f);
    EXPECT_EQ(layer->getVector().y, -1.0f);
    EXPECT_TRUE(layer->isCompressedInterpolation());
    EXPECT_EQ(layer->getStartOpacity(), 255);
    EXPECT_EQ(layer->getEndOpacity(), 255);
    EXPECT_EQ(layer->getSquareColors()[0].a, 1.0f);
    EXPECT_EQ(layer->getSquareColors()[3].r, 0.0f);
}

}  // namespace
}  // namespace gx::test
