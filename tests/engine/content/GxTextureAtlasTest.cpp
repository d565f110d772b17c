/*
 * Exercises GxTextureAtlas against a headless GL context: the index pattern it builds for its
 * capacity, how updates, inserts, removals and total increases move the stored quads, which
 * out-of-range edits it refuses, what resizing keeps, and that drawing issues one indexed call and
 * re-uploads vertices only after a change. Each test builds its atlas through makeAtlas over the
 * fixture's 2 x 2 white texture, so drawn pixels match the quads' vertex colours. marks() reads
 * back the left x coordinate that marked() stores, giving each stored quad's identity in order.
 */
#include "engine/content/GxTextureAtlas.h"

#include "engine/core/GxImage.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/gl/GLCallCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace gx::testing {
namespace {

using Pixel = platform::HeadlessGLContext::Pixel;

// A rectangle in clip coordinates (the tests draw with identity matrices), marked by its colour.
gxV3F_C4B_T2F_Quad quad(float left, float bottom, float right, float top, gxColor4B colour)
{
    // Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom right; z stays 0
    // for every corner.
    gxV3F_C4B_T2F_Quad result{};
    result.tl = {{left, top, 0}, colour, {0, 0}};
    result.bl = {{left, bottom, 0}, colour, {0, 1}};
    result.tr = {{right, top, 0}, colour, {1, 0}};
    result.br = {{right, bottom, 0}, colour, {1, 1}};
    return result;
}

// A quad told apart from others by its first coordinate.
gxV3F_C4B_T2F_Quad marked(float mark)
{
    // Only the left edge varies, so tl.vertices.x holds the mark that marks() reads back; every
    // marked quad has the same colour.
    return quad(mark, 0, 1, 1, {1, 2, 3, 4});
}

class TextureAtlasTest : public ContentGLFixture {
protected:
    void SetUp() override
    {
        ContentGLFixture::SetUp();
        auto* image = new GxImage();
        // 2 x 2 pixels of 4 bytes each, all 255: an opaque white image at 8 bits per component.
        // The image is released once the texture exists.
        const std::vector<std::uint8_t> white(2 * 2 * 4, 255);
        ASSERT_TRUE(image->initWithRawData(white.data(), 2, 2, 8));
        white_ = new GxTexture2D();
        ASSERT_TRUE(white_->initWithImage(image));
        image->release();
    }

    void TearDown() override
    {
        gxReleaseIfHeld(atlas_);
        gxReleaseIfHeld(white_);
        ContentGLFixture::TearDown();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from functions
    // returning void; the atlas is kept in atlas_ so TearDown releases it.
    GxTextureAtlas* makeAtlas(std::uint32_t capacity)
    {
        atlas_ = new GxTextureAtlas();
        EXPECT_TRUE(atlas_->initWithTexture(white_, capacity));
        return atlas_;
    }

    std::vector<float> marks()
    {
        std::vector<float> result;
        const gxV3F_C4B_T2F_Quad* quads = atlas_->getQuads();
        // Only the first getTotalQuads() quads are read, so the result shows both the count and
        // the order of the stored quads.
        for (std::uint32_t index = 0; index < atlas_->getTotalQuads(); ++index) {
            result.push_back(quads[index].tl.vertices.x);
        }
        return result;
    }

    void prepareDrawing()
    {
        GxGLProgram* program = GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureColor);
        program->use();
        program->setUniformsForBuiltins();
        // GL_ONE, GL_ZERO replaces the target with the source colour, so a drawn pixel keeps the
        // quad's colour and alpha unblended, and the opaque black clear shows wherever no quad
        // landed.
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        gxGL().ClearColor(0, 0, 0, 1);
        gxGL().Clear(GL_COLOR_BUFFER_BIT);
    }

    GxTexture2D* white_ = nullptr;
    GxTextureAtlas* atlas_ = nullptr;
};

TEST_F(TextureAtlasTest, EveryQuadGetsTwoTrianglesOfIndices)
{
    makeAtlas(29);
    const std::uint16_t* indices = atlas_->getIndices();
    // Quad i owns indices 6i to 6i + 5, naming its vertices 4i to 4i + 3 as two triangles that
    // share an edge: quad 2 gives 8, 9, 10, 11, 10, 9 at indices 12 to 17, and quad 28, the last
    // of 29, gives 112 to 115 at 168 to 173.
    EXPECT_EQ(std::vector<std::uint16_t>(indices + 12, indices + 18),
              (std::vector<std::uint16_t>{8, 9, 10, 11, 10, 9}));
    EXPECT_EQ(std::vector<std::uint16_t>(indices + 168, indices + 174),
              (std::vector<std::uint16_t>{112, 113, 114, 115, 114, 113}));
    EXPECT_EQ(atlas_->getCapacity(), 29u);
    EXPECT_EQ(atlas_->getTotalQuads(), 0u);
    EXPECT_EQ(atlas_->getTexture(), white_);
}

TEST_F(TextureAtlasTest, EditsMoveTheQuadsAfterThem)
{
    makeAtlas(10);
    atlas_->updateQuad(marked(0), 0);
    atlas_->updateQuad(marked(1), 1);
    // Updating past the total raises it to cover the index.
    ASSERT_TRUE(atlas_->updateQuad(marked(5), 5));
    // Quads 2 to 4 were never written and read back with the mark 0.
    EXPECT_EQ(atlas_->getTotalQuads(), 6u);
    EXPECT_EQ(marks(), (std::vector<float>{0, 1, 0, 0, 0, 5}));

    atlas_->removeAllQuads();
    EXPECT_EQ(atlas_->getTotalQuads(), 0u);
    ASSERT_TRUE(atlas_->insertQuad(marked(1), 0));
    ASSERT_TRUE(atlas_->insertQuad(marked(2), 1));
    ASSERT_TRUE(atlas_->insertQuad(marked(3), 2));
    EXPECT_EQ(marks(), (std::vector<float>{1, 2, 3}));
    // Inserting at 0 shifts every stored quad up one place.
    ASSERT_TRUE(atlas_->insertQuad(marked(9), 0));
    EXPECT_EQ(marks(), (std::vector<float>{9, 1, 2, 3}));

    ASSERT_TRUE(atlas_->removeQuadAtIndex(1));
    EXPECT_EQ(marks(), (std::vector<float>{9, 2, 3}));
    // Index 2 of three is the last, so nothing shifts down.
    ASSERT_TRUE(atlas_->removeQuadAtIndex(2));
    EXPECT_EQ(marks(), (std::vector<float>{9, 2}));
    // A total of 2 plus 3 gives 5, within the capacity of 10.
    ASSERT_TRUE(atlas_->increaseTotalQuadsWith(3));
    EXPECT_EQ(atlas_->getTotalQuads(), 5u);
}

TEST_F(TextureAtlasTest, EditsOutsideTheAtlasAreRefusedAndChangeNothing)
{
    makeAtlas(3);
    ASSERT_TRUE(atlas_->insertQuad(marked(1), 0));
    EXPECT_FALSE(atlas_->insertQuad(marked(2), 2));  // beyond the total
    EXPECT_FALSE(atlas_->updateQuad(marked(3), 3));  // at the capacity
    EXPECT_FALSE(atlas_->removeQuadAtIndex(1));      // at the total
    // A total of 1 plus 3 would pass the capacity of 3.
    EXPECT_FALSE(atlas_->increaseTotalQuadsWith(3));
    ASSERT_TRUE(atlas_->insertQuad(marked(2), 1));
    ASSERT_TRUE(atlas_->insertQuad(marked(3), 2));
    // With the total at the capacity even an insert at 0 fails, and the stored quads stay as they
    // were.
    EXPECT_FALSE(atlas_->insertQuad(marked(4), 0));  // full
    EXPECT_EQ(marks(), (std::vector<float>{1, 2, 3}));

    auto* tooLarge = new GxTextureAtlas();
    EXPECT_FALSE(tooLarge->initWithTexture(white_, GxTextureAtlas::kMaxCapacity + 1));
    EXPECT_EQ(tooLarge->getTexture(), nullptr);
    tooLarge->release();
}

TEST_F(TextureAtlasTest, ResizeKeepsTheQuadsThatFitAndRewritesTheIndices)
{
    makeAtlas(29);
    for (std::uint32_t index = 0; index < 29; ++index) {
        // Quad i gets mark i + 1, so no written quad carries the 0 that unwritten ones show.
        atlas_->updateQuad(marked(static_cast<float>(index + 1)), index);
    }
    ASSERT_TRUE(atlas_->resizeCapacity(39));
    EXPECT_EQ(atlas_->getCapacity(), 39u);
    EXPECT_EQ(atlas_->getTotalQuads(), 29u);
    const gxV3F_C4B_T2F_Quad* quads = atlas_->getQuads();
    EXPECT_EQ(quads[28].tl.vertices.x, 29.0f);
    // The ten added quads read back zeroed, alpha and coordinates alike.
    for (std::uint32_t index = 29; index < 39; ++index) {
        EXPECT_EQ(quads[index].tl.colors.a, 0) << index;
        EXPECT_EQ(quads[index].br.vertices.x, 0.0f) << index;
    }
    const std::uint16_t* indices = atlas_->getIndices();
    // The indices are rebuilt for the new capacity: quad 38, the last, holds vertices 152 to 155
    // at indices 228 to 233.
    EXPECT_EQ(std::vector<std::uint16_t>(indices + 228, indices + 234),
              (std::vector<std::uint16_t>{152, 153, 154, 155, 154, 153}));

    // Shrinking below the total cuts the total to the new capacity and keeps the first five quads
    // in order.
    ASSERT_TRUE(atlas_->resizeCapacity(5));
    EXPECT_EQ(atlas_->getTotalQuads(), 5u);
    EXPECT_EQ(marks(), (std::vector<float>{1, 2, 3, 4, 5}));

    // A growth beyond what the indices address is refused and changes nothing.
    EXPECT_FALSE(atlas_->resizeCapacity(GxTextureAtlas::kMaxCapacity + 1));
    EXPECT_EQ(atlas_->getCapacity(), 5u);
    EXPECT_EQ(marks(), (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST_F(TextureAtlasTest, SeveralQuadsDrawInOneCallAndShowOnScreen)
{
    makeAtlas(4);
    // Each quad fills one quarter of clip space in its own colour, so each probed pixel below sees
    // exactly one of them.
    atlas_->updateQuad(quad(-1, -1, 0, 0, {255, 0, 0, 255}), 0);
    atlas_->updateQuad(quad(0, -1, 1, 0, {0, 255, 0, 255}), 1);
    atlas_->updateQuad(quad(-1, 0, 0, 1, {0, 0, 255, 255}), 2);
    atlas_->updateQuad(quad(0, 0, 1, 1, {255, 255, 255, 255}), 3);
    prepareDrawing();
    const std::uint32_t drawsBefore = gxDrawCount;
    {
        // The counter records only GL calls made while it lives in this block.
        GLCallCounter counter;
        atlas_->drawQuads();
        EXPECT_EQ(counter.count("DrawElements"), 1);
        EXPECT_EQ(counter.count("DrawArrays"), 0);
    }
    EXPECT_EQ(gxDrawCount, drawsBefore + 1);
    EXPECT_EQ(context_.pixelAt(8, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(context_.pixelAt(24, 8), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(context_.pixelAt(8, 24), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(context_.pixelAt(24, 24), (Pixel{255, 255, 255, 255}));
}

TEST_F(TextureAtlasTest, VerticesAreUploadedOnlyAfterAChange)
{
    makeAtlas(2);
    atlas_->updateQuad(quad(-1, -1, 1, 1, {255, 0, 0, 255}), 0);
    prepareDrawing();
    // This first draw uploads the vertices written so far, so the counted draw after it has
    // nothing to send.
    atlas_->drawQuads();
    {
        GLCallCounter counter;
        atlas_->drawQuads();
        EXPECT_EQ(counter.count("BufferData") + counter.count("BufferSubData") + counter.count("MapBufferOES"), 0);
        EXPECT_EQ(counter.count("DrawElements"), 1);
    }
    // Changing a quad marks the vertices for upload, so the next draw sends them again.
    atlas_->updateQuad(quad(-1, -1, 1, 1, {0, 0, 255, 255}), 0);
    {
        GLCallCounter counter;
        atlas_->drawQuads();
        EXPECT_EQ(counter.count("BufferData"), 1);
        EXPECT_EQ(counter.count("MapBufferOES"), 1);
    }
    EXPECT_EQ(context_.pixelAt(16, 16), (Pixel{0, 0, 255, 255}));
    // Nothing to draw, no draw call.
    GLCallCounter counter;
    // With one quad stored, neither call's arguments leave anything to draw, so neither may reach
    // DrawElements.
    atlas_->drawNumberOfQuads(0, 0);
    atlas_->drawNumberOfQuads(1, 2);
    EXPECT_EQ(counter.count("DrawElements"), 0);
}

}  // namespace
}  // namespace gx::testing
