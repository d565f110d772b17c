#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
#include "engine/core/GxPoolManager.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace gx::test {
namespace {

class DirectorTexturesTest : public HeadlessDirectorFixture {
protected:
    void TearDown() override
    {
        HeadlessDirectorFixture::TearDown();
        GxTexture2D::setDefaultAlphaPixelFormat(GxTexture2DPixelFormat::RGBA8888);
        GxTexture2D::PVRImagesHavePremultipliedAlpha(false);
    }

    // A texture cached under the key; when kept, the test holds a reference of its own as a node would.
    GxTexture2D* cachedTexture(const char* key, bool kept)
    {
        auto* image = new GxImage();
        const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
        EXPECT_TRUE(image->initWithRawData(pixels.data(), 2, 2, 8));
        GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addUIImage(image, key);
        image->release();
        EXPECT_NE(texture, nullptr);
        if (kept) {
            texture->retain();
        }
        // The frame's pool gives up its reference.
        GxPoolManager::sharedPoolManager()->pop();
        return texture;
    }

    GxTexture2D* textureFor(const char* key) { return GxTextureCache::sharedTextureCache()->textureForKey(key); }
};

TEST_F(DirectorTexturesTest, DefaultsComeFromTheConfiguration)
{
    GxTexture2D::setDefaultAlphaPixelFormat(GxTexture2DPixelFormat::RGBA4444);
    GxTexture2D::PVRImagesHavePremultipliedAlpha(true);
    // Neither key is stored in the configuration: both answer their defaults.
    director->setDefaultValues();
    EXPECT_EQ(GxTexture2D::defaultAlphaPixelFormat(), GxTexture2DPixelFormat::RGBA8888);
    EXPECT_FALSE(GxTexture2D::PVRImagesHavePremultipliedAlphaValue());
}

// Cached or not, every texture counts while it exists.
TEST_F(DirectorTexturesTest, TheLiveCountFollowsTexturesMadeAndDeleted)
{
    const uint32_t before = GxTexture2D::liveTextureCount();
    ASSERT_NE(cachedTexture("live-count", false), nullptr);
    auto* image = new GxImage();
    const std::vector<std::uint8_t> pixels(4, 255);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 1, 1, 8));
    GxTexture2D* uncached = GxTextureCache::sharedTextureCache()->addUIImage(image, nullptr);
    image->release();
    ASSERT_NE(uncached, nullptr);
    EXPECT_EQ(GxTexture2D::liveTextureCount(), before + 2);
    uncached->release();
    EXPECT_EQ(GxTexture2D::liveTextureCount(), before + 1);
    GxTextureCache::sharedTextureCache()->removeTextureForKey("live-count");
    EXPECT_EQ(GxTexture2D::liveTextureCount(), before);
}

TEST_F(DirectorTexturesTest, StatisticsLabelsShowOnlyWhenSwitchedOn)
{
    // Given the view, the director made its labels over a 16-bit digits texture, then put the
    // default format back.
    GxTexture2D* digits = textureFor("gx_fps_images");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getPixelFormat(), GxTexture2DPixelFormat::RGBA4444);
    EXPECT_EQ(GxTexture2D::defaultAlphaPixelFormat(), GxTexture2DPixelFormat::RGBA8888);

    auto* scene = new GxScene();
    scene->init();
    director->runWithScene(scene);
    // Lit pixels in the corner where the three labels stand (frame rate at the bottom).
    const auto litCornerPixels = [this] {
        int lit = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 64; ++x) {
                lit += surface.context().pixelAt(x, y)[0] > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    tick();
    EXPECT_EQ(litCornerPixels(), 0);

    director->setDisplayStats(true);
    // Past half a second, so the texts are refreshed once.
    for (int frame = 0; frame < 40; ++frame) {
        tick();
    }
    EXPECT_GT(litCornerPixels(), 100);
    scene->release();
}

TEST_F(DirectorTexturesTest, MemoryPurgeDropsTexturesOnlyTheCacheHolds)
{
    GxTexture2D* kept = cachedTexture("kept", true);
    cachedTexture("dropped", false);
    director->purgeCachedData();
    EXPECT_EQ(textureFor("kept"), kept);
    EXPECT_EQ(textureFor("dropped"), nullptr);
    kept->release();
}

TEST_F(DirectorTexturesTest, MemoryPurgeWithoutAViewKeepsTheTextures)
{
    GxTexture2D* texture = cachedTexture("unused", false);
    director->setOpenGLView(nullptr);
    director->purgeCachedData();
    EXPECT_EQ(textureFor("unused"), texture);
}

TEST_F(DirectorTexturesTest, DirectorPurgeEmptiesTheContentCaches)
{
    GxTexture2D* kept = cachedTexture("kept", true);
    GxAnimationCache::sharedAnimationCache()->addAnimation(GxAnimation::create(nullptr, 0.1f, 1), "walk");
    director->purgeDirector();
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(textureFor("kept"), nullptr);
    EXPECT_EQ(GxAnimationCache::sharedAnimationCache()->animationByName("walk"), nullptr);
    kept->release();
    // The teardown needs a director again.
    director = GxDirector::sharedDirector();
    director->setOpenGLView(view);
}

}  // namespace
}  // namespace gx::test
