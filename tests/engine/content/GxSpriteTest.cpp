/*
 * Checks sprites on their own and inside batch nodes against a headless GL context. The fixture
 * makes white textures from raw RGBA bytes, plus autoreleased sprites on them. Stand-alone cases
 * check vertex colours, texture coordinates for plain, flipped and rotated rects, placement of
 * trimmed frames and a single DrawArrays call. The batch cases add sprites to a GxSpriteBatchNode
 * and read the quads in its texture atlas: capacity growth, refusal of foreign children, z order
 * of quads, closing gaps on removal, one DrawElements per visit and quads that update only at the
 * next visit.
 */
#include "engine/content/GxSprite.h"

#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxImage.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/gl/GLCallCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gx::testing {
namespace {

class SpriteTest : public ContentGLFixture {
protected:
    // A texture of the size with straight alpha.
    GxTexture2D* texture(int width, int height)
    {
        auto* image = new GxImage();
        // Every byte is 255, so each texel is opaque white with straight, not premultiplied,
        // alpha.
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, 8));
        // The key is built from the size, so every texture of one size is registered under the
        // same key.
        GxTexture2D* made = GxTextureCache::sharedTextureCache()->addUIImage(
            image, ("texture_" + std::to_string(width) + "x" + std::to_string(height)).c_str());
        // The image is no longer needed once the cache holds the texture made from it.
        image->release();
        return made;
    }

    GxSprite* sprite(GxTexture2D* texture)
    {
        auto* made = new GxSprite();
        EXPECT_TRUE(made->initWithTexture(texture));
        // Autoreleased so the tests need not release sprites they only read from.
        made->autorelease();
        return made;
    }
};

// corner labels the vertex in the failure message.
void expectTexCoords(const gxV3F_C4B_T2F& vertex, float u, float v, const char* corner)
{
    EXPECT_FLOAT_EQ(vertex.texCoords.u, u) << corner;
    EXPECT_FLOAT_EQ(vertex.texCoords.v, v) << corner;
}

TEST_F(SpriteTest, SpriteWithoutTextureShowsTheSharedWhiteTexture)
{
    GxSprite* first = GxSprite::create();
    ASSERT_NE(first, nullptr);
    // A sprite made without a texture must use the texture registered under kWhiteTextureKey; the
    // second create at the end must get the same object, so that texture is shared.
    GxTexture2D* white = GxTextureCache::sharedTextureCache()->textureForKey(GxSprite::kWhiteTextureKey);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(first->getTexture(), white);
    // The white texture is not premultiplied, so the source factor of the blend is source alpha.
    EXPECT_EQ(first->getBlendFunc().src, static_cast<std::uint32_t>(GL_SRC_ALPHA));
    EXPECT_FALSE(first->isOpacityModifyRGB());
    EXPECT_EQ(GxSprite::create()->getTexture(), white);
}

TEST_F(SpriteTest, OpacityIsMultipliedIntoTheVertexColours)
{
    GxSprite* tinted = GxSprite::create();
    // With opacity-modify-RGB on, each channel is scaled by opacity / 255 and rounded down: 255
    // gives 128, 128 gives 64 and 1 gives 0.
    tinted->setOpacityModifyRGB(true);
    tinted->setColor(gxColor3B{255, 128, 1});
    tinted->setOpacity(128);
    const gxColor4B colour = tinted->getQuad().tr.colors;
    EXPECT_EQ(colour.r, 128);
    EXPECT_EQ(colour.g, 64);
    EXPECT_EQ(colour.b, 0);
    EXPECT_EQ(colour.a, 128);
}

TEST_F(SpriteTest, FrameRectGivesTextureCoordinatesRotatedAndFlipped)
{
    GxTexture2D* sheet = texture(256, 128);
    GxSprite* plain = sprite(sheet);
    // Coordinates are the rect's edges over the texture size: left 10/256, top 20/128, right (10 +
    // 30)/256 and bottom (20 + 40)/128.
    plain->setTextureRect(GxRect(10, 20, 30, 40));
    expectTexCoords(plain->getQuad().tl, 10 / 256.0f, 20 / 128.0f, "top-left");
    expectTexCoords(plain->getQuad().br, 40 / 256.0f, 60 / 128.0f, "bottom-right");
    // Flipping in X swaps the left and right u values, so top-left now takes the right edge,
    // 40/256.
    plain->setFlipX(true);
    expectTexCoords(plain->getQuad().tl, 40 / 256.0f, 20 / 128.0f, "flipped top-left");

    GxSprite* rotated = sprite(sheet);
    // A rotated rect lies in the texture turned a quarter: its width of 30 runs along v (20 to 50)
    // and its height of 40 along u (10 to 50), and bottom-left maps to the rect's origin.
    rotated->setTextureRect(GxRect(10, 20, 30, 40), true, GxSize(30, 40));
    expectTexCoords(rotated->getQuad().bl, 10 / 256.0f, 20 / 128.0f, "bottom-left");
    expectTexCoords(rotated->getQuad().br, 10 / 256.0f, 50 / 128.0f, "bottom-right");
    expectTexCoords(rotated->getQuad().tl, 50 / 256.0f, 20 / 128.0f, "top-left");
    expectTexCoords(rotated->getQuad().tr, 50 / 256.0f, 50 / 128.0f, "top-right");
}

TEST_F(SpriteTest, TrimmedFrameIsPlacedByItsOffset)
{
    GxTexture2D* sheet = texture(64, 64);
    GxSpriteFrame* frame = GxSpriteFrame::createWithTexture(sheet, GxRect(0, 0, 20, 20), false, GxPoint(5, -3),
                                                            GxSize(40, 40));
    GxSprite* trimmed = GxSprite::createWithSpriteFrame(frame);
    ASSERT_NE(trimmed, nullptr);
    // Placement is centring plus offset: (40 - 20) / 2 + 5 = 15 and (40 - 20) / 2 - 3 = 7; the
    // top-right vertex then sits at 15 + 20 = 35.
    EXPECT_FLOAT_EQ(trimmed->getOffsetPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(trimmed->getOffsetPosition().y, 7.0f);
    EXPECT_FLOAT_EQ(trimmed->getQuad().tr.vertices.x, 35.0f);
    EXPECT_TRUE(trimmed->isFrameDisplayed(frame));
    // Flipping in X negates the frame's x offset, giving 10 - 5 = 5, while y stays at 7.
    trimmed->setFlipX(true);
    EXPECT_FLOAT_EQ(trimmed->getOffsetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(trimmed->getOffsetPosition().y, 7.0f);
    EXPECT_EQ(GxSprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, SelfRenderedSpriteDrawsOneStripOfFourVertices)
{
    GxSprite* alone = sprite(texture(4, 4));
    // gxDrawCount is a global counter, so it is read before the draw and only the difference is
    // compared.
    const std::uint32_t drawsBefore = gxDrawCount;
    GLCallCounter counter;
    // A sprite outside a batch draws its own quad as one four-vertex DrawArrays strip.
    alone->draw();
    EXPECT_EQ(counter.count("DrawArrays"), 1);
    EXPECT_EQ(counter.count("DrawElements"), 0);
    EXPECT_EQ(gxDrawCount, drawsBefore + 1);
}

// Each batch test gets an 8 x 8 sheet and a batch node created on it with capacity 0.
class BatchNodeTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        sheet_ = texture(8, 8);
        batch_ = GxSpriteBatchNode::create(sheet_, 0);
        ASSERT_NE(batch_, nullptr);
    }

    // parent may be the batch node or a sprite already in it.
    GxSprite* addSprite(GxNode* parent, int z)
    {
        GxSprite* made = sprite(sheet_);
        parent->addChild(made, z);
        return made;
    }

    GxTexture2D* sheet_ = nullptr;
    GxSpriteBatchNode* batch_ = nullptr;
};

TEST_F(BatchNodeTest, AtlasGrowsByAThird)
{
    GxTextureAtlas* atlas = batch_->getTextureAtlas();
    // Capacity 0 at creation gives an atlas of 29.
    EXPECT_EQ(atlas->getCapacity(), 29u);
    for (int count = 1; count <= 41; ++count) {
        addSprite(batch_, 0);
        // Capacity holds at 29 up to 29 sprites, grows to 40 with the 30th and to 54 with the
        // 41st, so it grows only when a quad no longer fits.
        const std::uint32_t expected = count <= 29 ? 29u : count <= 40 ? 40u : 54u;
        ASSERT_EQ(atlas->getCapacity(), expected) << count << " sprites";
    }
    EXPECT_EQ(atlas->getTotalQuads(), 41u);
}

TEST_F(BatchNodeTest, FailedGrowthStopsTheAppend)
{
    // The batch starts at the atlas's maximum, so the first append past it must grow and fail.
    GxSpriteBatchNode* full = GxSpriteBatchNode::create(sheet_, GxTextureAtlas::kMaxCapacity);
    for (std::uint32_t count = 0; count < GxTextureAtlas::kMaxCapacity; ++count) {
        addSprite(full, 0);
    }
    GxSprite* extra = sprite(sheet_);
    full->addChild(extra);
    // After the failed growth the extra sprite stays unparented and unbatched, and the atlas and
    // the descendants list keep exactly kMaxCapacity entries.
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(extra->getBatchNode(), nullptr);
    EXPECT_EQ(full->getTextureAtlas()->getTotalQuads(), GxTextureAtlas::kMaxCapacity);
    EXPECT_EQ(full->getDescendants()->count(), GxTextureAtlas::kMaxCapacity);
}

TEST_F(BatchNodeTest, SpriteWithChildrenBringsItsChildrensQuads)
{
    GxSprite* parent = sprite(sheet_);
    // These children are added before the parent joins the batch; adding the parent brings in all
    // three quads, with the parent's own first at index 0.
    addSprite(parent, 0);
    addSprite(parent, 0);
    batch_->addChild(parent);
    EXPECT_EQ(batch_->getTextureAtlas()->getTotalQuads(), 3u);
    EXPECT_EQ(parent->getAtlasIndex(), 0u);
    EXPECT_EQ(parent->getBatchNode(), batch_);
}

TEST_F(BatchNodeTest, SortingPutsQuadsInVisitingOrder)
{
    GxSprite* first = addSprite(batch_, 2);
    GxSprite* behind = addSprite(batch_, -1);
    GxSprite* second = addSprite(batch_, 2);
    // Quads are sorted by z, with equal z kept in the order added: behind (z -1) goes first, then
    // first and second (both z 2); the descendants array follows the same order.
    batch_->sortAllChildren();
    EXPECT_EQ(behind->getAtlasIndex(), 0u);
    EXPECT_EQ(first->getAtlasIndex(), 1u);
    EXPECT_EQ(second->getAtlasIndex(), 2u);
    EXPECT_EQ(batch_->getDescendants()->objectAtIndex(0), behind);
}

TEST_F(BatchNodeTest, ParentQuadGoesBetweenItsNegativeAndPositiveChildren)
{
    const struct {
        int firstZ;
        int secondZ;
        std::uint32_t parentIndex;
    } cases[] = {{-1, 1, 1}, {-2, -1, 2}, {0, 1, 0}};
    for (const auto& test : cases) {
        GxSpriteBatchNode* batch = GxSpriteBatchNode::create(sheet_, 0);
        GxSprite* parent = sprite(sheet_);
        batch->addChild(parent);
        addSprite(parent, test.firstZ);
        addSprite(parent, test.secondZ);
        batch->sortAllChildren();
        EXPECT_EQ(parent->getAtlasIndex(), test.parentIndex) << test.firstZ << ", " << test.secondZ;
    }
}

TEST_F(BatchNodeTest, RemovingASpriteClosesTheGap)
{
    constexpr std::int32_t kMiddleTag = 5;
    const struct {
        const char* name;
        std::function<void(GxNode*, GxSprite*)> remove;
    } removals[] = {
        {"by child", [](GxNode* parent, GxSprite* child) { parent->removeChild(child, true); }},
        {"by tag", [](GxNode* parent, GxSprite*) { parent->removeChildByTag(kMiddleTag); }},
    };
    for (const auto& removal : removals) {
        // From the batch node itself and from a batched sprite, the middle of three quads each time.
        for (const bool fromSprite : {false, true}) {
            GxSpriteBatchNode* batch = GxSpriteBatchNode::create(sheet_, 0);
            GxNode* parent = fromSprite ? addSprite(batch, 0) : static_cast<GxNode*>(batch);
            // When the parent is a batched sprite its own quad holds index 0, so its three
            // children start at 1.
            const std::uint32_t first = fromSprite ? 1u : 0u;
            addSprite(parent, 0);
            GxSprite* middle = addSprite(parent, 0);
            middle->setTag(kMiddleTag);
            GxSprite* last = addSprite(parent, 0);
            // Retained so the removed sprite stays alive for inspection once its parent lets go of
            // it; released at the end.
            middle->retain();
            removal.remove(parent, middle);
            // Removing the middle quad moves the last one down by one and clears the removed
            // sprite's batch node and atlas index.
            EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), first + 2) << removal.name << fromSprite;
            EXPECT_EQ(last->getAtlasIndex(), first + 1) << removal.name << fromSprite;
            EXPECT_EQ(middle->getBatchNode(), nullptr) << removal.name << fromSprite;
            EXPECT_EQ(middle->getAtlasIndex(), GxSprite::kNoAtlasIndex) << removal.name << fromSprite;
            middle->release();
        }
    }
}

TEST_F(BatchNodeTest, OnlySpritesOfItsTextureAreTaken)
{
    GxNode* plain = new GxNode();
    plain->init();
    // A plain node is refused and stays unparented.
    batch_->addChild(plain);
    EXPECT_EQ(plain->getParent(), nullptr);
    plain->release();
    GxSprite* other = sprite(texture(4, 4));
    // A sprite on a different texture is refused as well, and no quad is added.
    batch_->addChild(other);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(batch_->getTextureAtlas()->getTotalQuads(), 0u);
    // A batched sprite takes only sprite children as well.
    GxSprite* batched = addSprite(batch_, 0);
    GxNode* notASprite = new GxNode();
    notASprite->init();
    batched->addChild(notASprite);
    EXPECT_EQ(notASprite->getParent(), nullptr);
    notASprite->release();
}

TEST_F(BatchNodeTest, NodeChildrenFromBeforeBatchingHoldNoQuads)
{
    GxSprite* parent = sprite(sheet_);
    GxNode* plainChild = new GxNode();
    plainChild->init();
    // A plain node child from before batching keeps its place but gets no quad, so only 2 quads
    // exist: the z -1 sprite child at 0, ahead of its parent at 1.
    parent->addChild(plainChild, -2);
    plainChild->release();
    GxSprite* spriteChild = addSprite(parent, -1);
    batch_->addChild(parent);
    batch_->sortAllChildren();
    EXPECT_EQ(batch_->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(spriteChild->getAtlasIndex(), 0u);
    EXPECT_EQ(parent->getAtlasIndex(), 1u);
}

TEST_F(BatchNodeTest, FileThatDoesNotLoadGivesNoBatchNode)
{
    // A missing file gives null from the factory and false from initWithFile.
    EXPECT_EQ(GxSpriteBatchNode::create((folder_ + "/missing.png").c_str(), 0), nullptr);
    auto* node = new GxSpriteBatchNode();
    EXPECT_FALSE(node->initWithFile((folder_ + "/missing.png").c_str(), 0));
    node->release();
}

TEST_F(BatchNodeTest, ManySpritesDrawInOneCallAndMovesReachTheQuadAtTheNextVisit)
{
    std::vector<GxSprite*> sprites;
    for (int index = 0; index < 50; ++index) {
        // z cycles through 0, 1 and 2 to mix the order, while every sprite shares the one texture.
        sprites.push_back(addSprite(batch_, index % 3));
    }
    {
        GLCallCounter counter;
        // The whole batch is drawn with one indexed call and no per-sprite DrawArrays.
        batch_->visit();
        EXPECT_EQ(counter.count("DrawElements"), 1);
        EXPECT_EQ(counter.count("DrawArrays"), 0);
    }
    GxSprite* moved = sprites[10];
    const std::uint32_t index = moved->getAtlasIndex();
    const float before = batch_->getTextureAtlas()->getQuads()[index].bl.vertices.x;
    // Moving only marks the sprite; its quad keeps the old x until the next visit writes the 100
    // point shift, and the index is read again afterwards in case the visit moved the quad.
    moved->setPosition(GxPoint(100, 0));
    EXPECT_EQ(batch_->getTextureAtlas()->getQuads()[index].bl.vertices.x, before);
    batch_->visit();
    EXPECT_FLOAT_EQ(batch_->getTextureAtlas()->getQuads()[moved->getAtlasIndex()].bl.vertices.x, before + 100);
}

TEST_F(BatchNodeTest, HiddenParentCollapsesItsBatchedChildren)
{
    GxSprite* parent = sprite(sheet_);
    GxSprite* child = addSprite(parent, 0);
    batch_->addChild(parent);
    parent->setPosition(GxPoint(20, 20));
    // Although the parent moved to (20, 20), hiding it makes the visit zero its batched child's
    // quad, so the child draws nothing.
    parent->setVisible(false);
    batch_->visit();
    const gxV3F_C4B_T2F_Quad& quad = batch_->getTextureAtlas()->getQuads()[child->getAtlasIndex()];
    EXPECT_EQ(quad.tr.vertices.x, 0.0f);
    EXPECT_EQ(quad.tr.vertices.y, 0.0f);
    EXPECT_EQ(quad.bl.vertices.x, 0.0f);
}

TEST_F(BatchNodeTest, EmptyBatchIssuesNoDrawCall)
{
    GLCallCounter counter;
    // With no quads, a visit issues no DrawElements at all.
    batch_->visit();
    EXPECT_EQ(counter.count("DrawElements"), 0);
}

}  // namespace
}  // namespace gx::testing
