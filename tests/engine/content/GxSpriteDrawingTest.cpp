#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace gx::test {
namespace {

using Pixel = platform::HeadlessGLContext::Pixel;

// Samples lie half a pixel from the texel centres, so linear filtering mixes in a little of the
// neighbouring texel; quadrants differ by whole channels, far beyond this.
constexpr int kTolerance = 16;
constexpr float kScale = 20.0f;

constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kGreen = {0, 255, 0, 255};
constexpr Pixel kBlue = {0, 0, 255, 255};
constexpr Pixel kWhite = {255, 255, 255, 255};
constexpr Pixel kBlack = {0, 0, 0, 255};

// Sprites of a 2 x 2 picture (red, green on top; blue, white below) scaled to 40 x 40 points, drawn
// in design points that match the 480 x 320 pixels one to one.
class SpriteDrawingTest : public HeadlessDirectorFixture {
protected:
    void SetUp() override {
        HeadlessDirectorFixture::SetUp();
        director->setProjection(kGxDirectorProjection2D);
        auto* image = new GxImage();
        const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(image->initWithRawData(pixels, 2, 2, 8));
        picture = GxTextureCache::sharedTextureCache()->addUIImage(image, "quadrants");
        image->release();
        ASSERT_NE(picture, nullptr);
        scene = GxScene::create();
        director->runWithScene(scene);
    }

    GxSprite* place(GxSprite* sprite, GxNode* parent, float x, float y) {
        sprite->setScale(kScale);
        sprite->setPosition(GxPoint(x, y));
        parent->addChild(sprite);
        return sprite;
    }

    GxSprite* plain(GxNode* parent, float x, float y) {
        auto* sprite = new GxSprite();
        EXPECT_TRUE(sprite->initWithTexture(picture));
        sprite->autorelease();
        return place(sprite, parent, x, y);
    }

    // The four quadrants of a 40 x 40 sprite centred at (x, y): top-left, top-right, bottom-left,
    // bottom-right, sampled at the texel centres.
    void expectQuadrants(float x, float y, const Pixel& topLeft, const Pixel& topRight, const Pixel& bottomLeft,
                         const Pixel& bottomRight) {
        const auto expectAt = [this](int px, int py, const Pixel& expected) {
            const Pixel pixel = surface.context().pixelAt(px, py);
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(pixel[channel], expected[channel], kTolerance)
                    << "channel " << channel << " at (" << px << ", " << py << ")";
            }
        };
        const int cx = static_cast<int>(x);
        const int cy = static_cast<int>(y);
        expectAt(cx - 10, cy + 9, topLeft);
        expectAt(cx + 9, cy + 9, topRight);
        expectAt(cx - 10, cy - 10, bottomLeft);
        expectAt(cx + 9, cy - 10, bottomRight);
    }

    GxTexture2D* picture = nullptr;
    GxScene* scene = nullptr;
};

Pixel half(const Pixel& colour) {
    return {static_cast<std::uint8_t>(colour[0] * 128 / 255), static_cast<std::uint8_t>(colour[1] * 128 / 255),
            static_cast<std::uint8_t>(colour[2] * 128 / 255), 255};
}

TEST_F(SpriteDrawingTest, PlainRotatedFlippedTintedAndFadedSpritesAloneAndBatched) {
    // Self-rendered: plain, flipped, tinted, half transparent, and a frame stored rotated.
    plain(scene, 60, 60);
    plain(scene, 160, 60)->setFlipX(true);
    plain(scene, 260, 60)->setColor(gxColor3B{0, 255, 0});
    plain(scene, 360, 60)->setOpacity(128);
    GxSpriteFrame* rotatedFrame =
        GxSpriteFrame::createWithTexture(picture, GxRect(0, 0, 2, 2), true, GxPoint(), GxSize(2, 2));
    place(GxSprite::createWithSpriteFrame(rotatedFrame), scene, 60, 160);

    // The same through a batch node, one draw call.
    GxSpriteBatchNode* batch = GxSpriteBatchNode::create(picture, 0);
    scene->addChild(batch);
    plain(batch, 60, 260);
    plain(batch, 160, 260)->setFlipX(true);
    plain(batch, 260, 260)->setColor(gxColor3B{0, 255, 0});
    plain(batch, 360, 260)->setOpacity(128);
    place(GxSprite::createWithSpriteFrame(rotatedFrame), batch, 160, 160);

    gxDrawCount = 0;
    tick();
    for (float row : {60.0f, 260.0f}) {
        expectQuadrants(60, row, kRed, kGreen, kBlue, kWhite);
        expectQuadrants(160, row, kGreen, kRed, kWhite, kBlue);
        expectQuadrants(260, row, kBlack, kGreen, kBlack, kGreen);
        expectQuadrants(360, row, half(kRed), half(kGreen), half(kBlue), half(kWhite));
    }
    // Stored rotated: the picture's top-left texel shows at the bottom left, turned a quarter.
    expectQuadrants(60, 160, kGreen, kWhite, kRed, kBlue);
    expectQuadrants(160, 160, kGreen, kWhite, kRed, kBlue);
    // Five self-rendered sprites and one batch.
    EXPECT_EQ(gxDrawCount, 6u);
    // Nothing drawn between the sprites.
    const Pixel gap = surface.context().pixelAt(110, 60);
    EXPECT_EQ(gap[0] + gap[1] + gap[2], 0);
}

}  // namespace
}  // namespace gx::test
