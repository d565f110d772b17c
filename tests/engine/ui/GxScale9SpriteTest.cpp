/*
 * Checks a nine-part stretchable sprite against a 30 × 30 picture of coloured 10-point blocks. The
 * fixture builds each sprite over a batch node of that picture, lays it out in the running scene
 * and, after a tick, reads pixels back from the headless framebuffer. The tests cover how part
 * scales and corner positions follow from the content size and insets, and that centres of zero
 * width or height still give finite numbers. They also check that colour and opacity reach the
 * parts and survive a rebuild, how a new frame resets the size and insets, and how the parts are
 * cut from a rotated frame.
 */
#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/ui/GxScale9Sprite.h"
#include "tests/engine/ui/UISceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gx::test {
namespace {

using extension::GxScale9Sprite;
using Pixel = platform::HeadlessGLContext::Pixel;

constexpr gxColor4B kRed = {255, 0, 0, 255};
constexpr gxColor4B kGreen = {0, 255, 0, 255};
constexpr gxColor4B kBlue = {0, 0, 255, 255};
constexpr gxColor4B kWhite = {255, 255, 255, 255};
constexpr gxColor4B kGrey = {128, 128, 128, 255};
constexpr gxColor4B kBlack = {0, 0, 0, 255};

// A 30 × 30 picture of 10-pixel blocks: red, green, blue and white corners (top left, top right,
// bottom left, bottom right), grey edges and a black centre.
gxColor4B block(int x, int y) {
    // Integer division maps each pixel to one of three columns and three rows. For example, (15,
    // 25) lands in column 1, row 2, which is an edge and so grey.
    const int column = x / 10;
    const int row = y / 10;
    if (column == 1 && row == 1) {
        return kBlack;
    }
    if (column == 1 || row == 1) {
        return kGrey;
    }
    // Only the four corners reach this point. Row 0 is the top, because the fixture's pictures put
    // row 0 on top.
    if (row == 0) {
        return column == 0 ? kRed : kGreen;
    }
    return column == 0 ? kBlue : kWhite;
}

class Scale9SpriteTest : public UISceneFixture {
protected:
    // With the default zero insets the centre is the middle 10 × 10 block, as the first test
    // checks. The sprite is autoreleased, so a test that adds it to the scene leaves the scene
    // holding it.
    GxScale9Sprite* makeSprite(const GxRect& insets = GxRectZero) {
        GxTexture2D* texture = picture("blocks", 30, 30, block);
        auto* sprite = new GxScale9Sprite();
        EXPECT_TRUE(sprite->initWithBatchNode(GxSpriteBatchNode::create(texture, 9), GxRectZero, insets));
        sprite->autorelease();
        return sprite;
    }

    // Only red, green and blue are compared; alpha is ignored. The coordinates are framebuffer
    // pixels, with y growing upwards.
    void expectPixel(int x, int y, const gxColor4B& expected) {
        const Pixel pixel = surface.context().pixelAt(x, y);
        EXPECT_EQ(pixel[0], expected.r) << "at (" << x << ", " << y << ")";
        EXPECT_EQ(pixel[1], expected.g) << "at (" << x << ", " << y << ")";
        EXPECT_EQ(pixel[2], expected.b) << "at (" << x << ", " << y << ")";
    }
};

TEST_F(Scale9SpriteTest, StretchedSpriteKeepsItsCornersAndScalesTheCentre) {
    GxScale9Sprite* sprite = makeSprite();
    EXPECT_TRUE(sprite->getCentre()->getTextureRect().equals(GxRect(10, 10, 10, 10)));
    sprite->setAnchorPoint(GxPointZero);
    sprite->setPosition(GxPoint(100, 100));
    // The corners stay 10 × 10, so a 100 × 50 size leaves 80 × 30 for the centre. Its 10 × 10
    // piece therefore scales by 8 across and 3 up, and each edge takes the one factor along its
    // length.
    sprite->setContentSize(GxSize(100, 50));
    scene->addChild(sprite);
    tick();

    EXPECT_FLOAT_EQ(sprite->getCentre()->getScaleX(), 8);
    EXPECT_FLOAT_EQ(sprite->getCentre()->getScaleY(), 3);
    EXPECT_FLOAT_EQ(sprite->getTop()->getScaleX(), 8);
    EXPECT_FLOAT_EQ(sprite->getLeft()->getScaleY(), 3);
    // With the anchor at zero, the right corners start at 100 − 10 = 90 and the top corners at 50
    // − 10 = 40, in the sprite's own space.
    EXPECT_TRUE(sprite->getTopRight()->getPosition().equals(GxPoint(90, 40)));
    EXPECT_TRUE(sprite->getBottomRight()->getPosition().equals(GxPoint(90, 0)));
    EXPECT_TRUE(sprite->getTopLeft()->getPosition().equals(GxPoint(0, 40)));
    EXPECT_TRUE(sprite->getTopRight()->getContentSize().equals(GxSize(10, 10)));

    // The corners' middles in the framebuffer, the edges between them and the stretched centre.
    expectPixel(105, 145, kRed);
    // On screen the sprite covers x 100–200 and y 100–150, so points 5 inside each side hit the
    // middle of a corner block.
    expectPixel(195, 145, kGreen);
    expectPixel(105, 105, kBlue);
    expectPixel(195, 105, kWhite);
    expectPixel(150, 145, kGrey);
    expectPixel(105, 125, kGrey);
    // (150, 125) lies inside the stretched centre, which spans x 110–190 and y 110–140.
    expectPixel(150, 125, kBlack);
}

TEST_F(Scale9SpriteTest, InsetsGiveTheCentreAndZeroInsetsTheThirds) {
    GxTexture2D* texture = picture("wide", 40, 30, [](int, int) { return kWhite; });
    auto* sprite = new GxScale9Sprite();
    ASSERT_TRUE(sprite->initWithBatchNode(GxSpriteBatchNode::create(texture, 9), GxRectZero, GxRectZero));
    sprite->autorelease();
    sprite->setContentSize(GxSize(70, 80));
    sprite->setInsetLeft(5);
    sprite->setInsetTop(6);
    sprite->setInsetRight(7);
    sprite->setInsetBottom(8);
    // The centre is what the insets leave of the 40 × 30 picture: width 40 − 5 − 7 = 28 and height
    // 30 − 6 − 8 = 16, starting at (5, 6).
    EXPECT_TRUE(sprite->getCapInsets().equals(GxRect(5, 6, 28, 16)));
    EXPECT_TRUE(sprite->getCentre()->getTextureRect().equals(GxRect(5, 6, 28, 16)));
    // Changing insets keeps the size given before.
    EXPECT_TRUE(sprite->getContentSize().equals(GxSize(70, 80)));
    for (auto setter : {&GxScale9Sprite::setInsetLeft, &GxScale9Sprite::setInsetTop, &GxScale9Sprite::setInsetRight,
                        &GxScale9Sprite::setInsetBottom}) {
        (sprite->*setter)(0);
    }
    // Once all four insets are zero, the centre falls back to the middle third: 40 / 3 wide
    // starting at x 40 / 3, and 30 / 3 = 10 high starting at y 10.
    EXPECT_TRUE(sprite->getCentre()->getTextureRect().equals(GxRect(40.0f / 3, 10, 40.0f / 3, 10)));
}

TEST_F(Scale9SpriteTest, CentreWithoutWidthOrHeightGivesFiniteScales) {
    // Each inset rectangle has a centre of zero width, zero height or both. The checks require
    // only finite scales and corner positions, not particular values.
    const GxRect flatCentres[] = {GxRect(10, 10, 0, 10), GxRect(10, 10, 10, 0), GxRect(10, 10, 0, 0)};
    for (const GxRect& insets : flatCentres) {
        GxScale9Sprite* sprite = makeSprite(insets);
        sprite->setContentSize(GxSize(100, 50));
        scene->addChild(sprite);
        tick();
        for (GxSprite* part : {sprite->getCentre(), sprite->getTop(), sprite->getBottom(), sprite->getLeft(),
                               sprite->getRight()}) {
            EXPECT_TRUE(std::isfinite(part->getScaleX()) && std::isfinite(part->getScaleY()));
        }
        for (GxSprite* corner : {sprite->getTopRight(), sprite->getBottomRight(), sprite->getTopLeft()}) {
            EXPECT_TRUE(std::isfinite(corner->getPosition().x) && std::isfinite(corner->getPosition().y));
        }
        // Removing the sprite with cleanup before the next round keeps only one sprite in the
        // scene at a time.
        scene->removeChild(sprite, true);
    }
}

TEST_F(Scale9SpriteTest, ColourAndOpacityReachThePartsOnlyWithAPicture) {
    GxScale9Sprite* empty = GxScale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    empty->setOpacity(100);
    // A sprite made without a picture still reports 255 after setOpacity(100).
    EXPECT_EQ(empty->getOpacity(), 255);

    GxScale9Sprite* sprite = makeSprite();
    sprite->setOpacity(100);
    sprite->setColor(gxColor3B{10, 20, 30});
    EXPECT_EQ(sprite->getTopLeft()->getOpacity(), 100);
    EXPECT_EQ(sprite->getCentre()->getColor().g, 20);
    // A rebuilt sprite keeps its look.
    sprite->setInsetLeft(3);
    // setInsetLeft rebuilds the parts, yet the earlier opacity and colour still reach them.
    EXPECT_EQ(sprite->getBottomRight()->getOpacity(), 100);
    EXPECT_EQ(sprite->getBottomRight()->getColor().b, 30);
    // A parent's displayed opacity replaces the sprite's own.
    sprite->updateDisplayedOpacity(128);
    EXPECT_EQ(sprite->getCentre()->getOpacity(), 128);
}

TEST_F(Scale9SpriteTest, NewFrameTakesItsSizeAndClearsTheInsets) {
    GxScale9Sprite* sprite = makeSprite();
    sprite->setInsetLeft(4);
    sprite->setContentSize(GxSize(200, 200));
    auto* frame = GxSpriteFrame::createWithTexture(picture("blocks", 30, 30, block), GxRect(0, 0, 20, 20));
    sprite->setSpriteFrame(frame);
    // The frame's 20 × 20 replaces the 200 × 200 given before.
    EXPECT_TRUE(sprite->getContentSize().equals(GxSize(20, 20)));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_TRUE(sprite->getOriginalSize().equals(GxSize(20, 20)));
}

TEST_F(Scale9SpriteTest, RotatedFrameCutsItsPartsFromTheTurnedRectangle) {
    // The true argument marks the frame as rotated, with a zero offset and an original size of 30
    // × 30.
    auto* frame = GxSpriteFrame::createWithTexture(picture("blocks", 30, 30, block), GxRect(0, 0, 30, 30), true,
                                                   GxPointZero, GxSize(30, 30));
    GxScale9Sprite* sprite = GxScale9Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // A quarter turn about the origin, then 30 points along x: (x, y) lands on (30 − y, x).
    struct Case {
        GxSprite* part;
        GxPoint origin;
    };
    // A part's 10-point rectangle at (x, y) in the unturned picture ends up with its lowest corner
    // at (30 − y − 10, x). The top-left part at (0, 0) gives (20, 0), and the bottom-right part at
    // (20, 20) gives (0, 20).
    const Case cases[] = {
        {sprite->getTopLeft(), GxPoint(20, 0)},
        {sprite->getTop(), GxPoint(20, 10)},
        {sprite->getLeft(), GxPoint(10, 0)},
        {sprite->getBottomRight(), GxPoint(0, 20)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.part->isTextureRectRotated());
        EXPECT_NEAR(c.part->getTextureRect().origin.x, c.origin.x, 1e-4f);
        EXPECT_NEAR(c.part->getTextureRect().origin.y, c.origin.y, 1e-4f);
        // Every part is 10 points wide whichever way it is turned.
        EXPECT_NEAR(c.part->getTextureRect().size.width, 10, 1e-4f);
    }
}

}  // namespace
}  // namespace gx::test
