/*
 * Checks how GxTextureCache turns image files and in-memory images into shared GxTexture2D
 * objects: which decoder each file name selects, which pixel format, size, premultiplication and
 * drawn texel result, how names and keys lead to one cached texture, and that every failure
 * returns null without leaving an entry. The parameterised suites run one test body per case,
 * named by the case's name field through the suffix lambda and PrintTo. Files are written into the
 * fixture's folder_ by writeResource and loaded with addImage; addUIImage covers images already in
 * memory. The last test shows which textures removeUnusedTextures drops.
 */
#include "engine/content/GxTextureCache.h"

#include "engine/core/GxImage.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/content/TextureFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace gx::testing {
namespace {

using Format = GxTexture2DPixelFormat;
using Pixel = platform::HeadlessGLContext::Pixel;

// One colour with half alpha: premultiplied it becomes (100, 50, 25, 128).
RgbaPicture halfTransparent()
{
    return solidPicture(4, 4, 200, 100, 50, 128);
}

class TextureCacheTest : public ContentGLFixture {
protected:
    GxTextureCache* cache() { return GxTextureCache::sharedTextureCache(); }

    GxImage* rawImage(int width, int height)
    {
        auto* image = new GxImage();
        // width x height x 4 bytes, all 255: opaque white RGBA at 8 bits per component. The caller
        // owns the image and must release it.
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, 8));
        return image;
    }
};

// One file kind: file makes its bytes, given the fixture's folder; defaultFormat is set before
// loading, and format, premultiplied and texel are what the texture must show, each texel channel
// within tolerance.
struct KindCase {
    const char* name;
    const char* fileName;
    std::function<Bytes(const std::string& folder)> file;
    Format defaultFormat;
    Format format;
    bool premultiplied;
    Pixel texel;
    int tolerance;
};

// Lets gtest name a case by its name field in failure output instead of dumping its bytes.
void PrintTo(const KindCase& test, std::ostream* out)
{
    *out << test.name;
}

class TextureCacheKindTest : public TextureCacheTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TextureCacheKindTest, FileLoadsWithItsFormatSizeAndPixels)
{
    const KindCase& test = GetParam();
    // The default alpha format is process-wide, so each case sets its own before loading.
    GxTexture2D::setDefaultAlphaPixelFormat(test.defaultFormat);
    const std::string path = writeResource(test.fileName, test.file(folder_));
    GxTexture2D* texture = cache()->addImage(path.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), test.format);
    EXPECT_EQ(texture->getPixelsWide(), 4u);
    EXPECT_EQ(texture->getPixelsHigh(), 4u);
    EXPECT_EQ(texture->hasPremultipliedAlpha(), test.premultiplied);
    // The texture is cached under the path it was loaded from.
    EXPECT_EQ(cache()->textureForKey(path.c_str()), texture);
    const Pixel texel = drawnTexel(texture);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(texel[channel], test.texel[channel], test.tolerance) << "channel " << channel;
    }
}

Bytes pngWithAlpha(const std::string&)
{
    return encodePng(halfTransparent(), true);
}

// Premultiplied cases expect (100, 50, 25, 128). RGBA4444 keeps four bits a channel, so each value
// lands on a multiple of 17: 100 to 102, 50 to 51, 25 to 17, 128 to 136. The opaque PNG and the
// JPEGs drop alpha and keep straight colour, the JPEGs within 4 for lossy coding; WebP keeps
// straight colour and its alpha. The capitalised name shows extensions match in either case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextureCacheKindTest,
    ::testing::Values(
        KindCase{"png_with_alpha", "alpha.png", pngWithAlpha, Format::RGBA8888, Format::RGBA8888, true,
                 {100, 50, 25, 128}, 1},
        KindCase{"png_in_capitals", "ALPHA.PNG", pngWithAlpha, Format::RGBA8888, Format::RGBA8888, true,
                 {100, 50, 25, 128}, 1},
        KindCase{"png_as_rgba4444", "alpha.png", pngWithAlpha, Format::RGBA4444, Format::RGBA4444, true,
                 {102, 51, 17, 136}, 1},
        KindCase{"opaque_png", "opaque.png", [](const std::string&) { return encodePng(halfTransparent(), false); },
                 Format::RGBA8888, Format::RGBA8888, false, {200, 100, 50, 255}, 0},
        KindCase{"jpg", "photo.jpg", [](const std::string&) { return encodeJpeg(halfTransparent()); },
                 Format::RGBA8888, Format::RGBA8888, false, {200, 100, 50, 255}, 4},
        KindCase{"jpeg", "photo.jpeg", [](const std::string&) { return encodeJpeg(halfTransparent()); },
                 Format::RGBA8888, Format::RGBA8888, false, {200, 100, 50, 255}, 4},
        KindCase{"tiff_with_alpha", "alpha.tiff",
                 [](const std::string& folder) { return encodeTiff(halfTransparent(), true, folder); },
                 Format::RGBA8888, Format::RGBA8888, true, {100, 50, 25, 128}, 1},
        KindCase{"webp_stays_straight", "alpha.webp",
                 [](const std::string&) { return encodeLosslessWebp(halfTransparent()); }, Format::RGBA8888,
                 Format::RGBA8888, false, {200, 100, 50, 128}, 0},
        // Any other name goes to the platform decoder, which knows the kind from the bytes.
        KindCase{"other_extension", "picture.bmp", pngWithAlpha, Format::RGBA8888, Format::RGBA8888, true,
                 {100, 50, 25, 128}, 1},
        KindCase{"pvr", "picture.pvr",
                 [](const std::string&) {
                     // PVR pixels are not premultiplied on load, so the drawn texel equals the 1,
                     // 2, 3, 4 written.
                     return encodePvr(PvrV2{4, 4, kPvr2RGBA8888, 0xFF, solidPicture(4, 4, 1, 2, 3, 4).pixels});
                 },
                 Format::RGBA8888, Format::RGBA8888, false, {1, 2, 3, 4}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, ShortNameAndFullPathShareOneTexture)
{
    const std::string path = writeResource("shared.png", pngWithAlpha(folder_));
    // With folder_ on the search path, every lookup below, by bare name or full path, reaches the
    // one cached texture.
    GxFileUtils::sharedFileUtils()->addSearchPath(folder_.c_str());
    GxTexture2D* byName = cache()->addImage("shared.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache()->addImage("shared.png"), byName);
    EXPECT_EQ(cache()->addImage(path.c_str()), byName);
    EXPECT_EQ(cache()->textureForKey("shared.png"), byName);
    // The cache holds the only reference.
    EXPECT_EQ(byName->retainCount(), 1u);
}

TEST_F(TextureCacheTest, PvrAnywhereInThePathChoosesThePvrReader)
{
    // Only the folder names differ; the second contains .pvr, which sends it to the PVR reader,
    // and that reader refuses PNG bytes.
    const std::string plain = writeResource("maps.d/level.png", pngWithAlpha(folder_));
    const std::string inPvrFolder = writeResource("maps.pvr.d/level.png", pngWithAlpha(folder_));
    EXPECT_NE(cache()->addImage(plain.c_str()), nullptr);
    EXPECT_EQ(cache()->addImage(inPvrFolder.c_str()), nullptr);
    // The failed load leaves no entry under its path.
    EXPECT_EQ(cache()->textureForKey(inPvrFolder.c_str()), nullptr);
}

struct CorruptCase {
    const char* name;
    const char* fileName;
    std::function<Bytes()> file;
};

void PrintTo(const CorruptCase& test, std::ostream* out)
{
    *out << test.name;
}

class TextureCacheCorruptTest : public TextureCacheTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(TextureCacheCorruptTest, FileGivesNullAndLeavesNothingCached)
{
    const CorruptCase& test = GetParam();
    const std::string path = writeResource(test.fileName, test.file());
    EXPECT_EQ(cache()->addImage(path.c_str()), nullptr);
    EXPECT_EQ(cache()->textureForKey(path.c_str()), nullptr);
}

Bytes truncated(Bytes bytes)
{
    // Keeps the first half of the bytes, so the file ends partway through its data.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextureCacheCorruptTest,
    ::testing::Values(
        CorruptCase{"truncated_png", "a.png", [] { return truncated(encodePng(halfTransparent(), true)); }},
        CorruptCase{"garbage_jpeg", "a.jpg", [] { return patternBytes(300, 1); }},
        CorruptCase{"garbage_tiff", "a.tif", [] { return Bytes{'I', 'I', 42, 0, 200, 0, 0, 0, 1, 2, 3}; }},
        CorruptCase{"truncated_webp", "a.webp", [] { return truncated(encodeLosslessWebp(halfTransparent())); }},
        CorruptCase{"png_named_webp", "a.webp", [] { return encodePng(halfTransparent(), true); }},
        CorruptCase{"empty_file", "a.png", [] { return Bytes{}; }},
        CorruptCase{"etc_file", "a.pkm", [] { return Bytes{'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 4, 0, 4}; }},
        CorruptCase{"corrupt_pvr", "a.pvr", [] { return encodePvr(PvrV3{2, 2, kPvr3RGBA8888, 1, {}, {}}); }},
        CorruptCase{"corrupt_gzip_pvr", "a.pvr.gz", [] { return Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 1}; }},
        CorruptCase{"corrupt_gxz_pvr", "a.pvr.gxz", [] { return Bytes{'G', 'X', 'Z', '!', 0, 0, 0, 3}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, MissingAndNullNamesGiveNull)
{
    // Null, empty and missing names all give null, and removeTextureForKey must simply return when
    // handed null.
    EXPECT_EQ(cache()->addImage(nullptr), nullptr);
    EXPECT_EQ(cache()->addImage(""), nullptr);
    EXPECT_EQ(cache()->addImage((folder_ + "/missing.png").c_str()), nullptr);
    EXPECT_EQ(cache()->addPVRImage(nullptr), nullptr);
    EXPECT_EQ(cache()->addETCImage(nullptr), nullptr);
    EXPECT_EQ(cache()->textureForKey(nullptr), nullptr);
    cache()->removeTextureForKey(nullptr);
}

TEST_F(TextureCacheTest, ImageWithoutKeyIsNeverCached)
{
    GxImage* image = rawImage(2, 2);
    // Without a key each call builds a new texture that the cache does not keep, so the caller
    // holds the only reference and releases both.
    GxTexture2D* first = cache()->addUIImage(image, nullptr);
    GxTexture2D* second = cache()->addUIImage(image, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
    second->release();
    image->release();
}

TEST_F(TextureCacheTest, ImageWithKeyIsCachedUnderTheKey)
{
    GxImage* image = rawImage(2, 2);
    // With a key the cache keeps the texture and hands the same one back for that key; the test
    // releases only its image.
    GxTexture2D* texture = cache()->addUIImage(image, "gx_2x2_white_image");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache()->textureForKey("gx_2x2_white_image"), texture);
    EXPECT_EQ(cache()->addUIImage(image, "gx_2x2_white_image"), texture);
    image->release();
}

TEST_F(TextureCacheTest, ImageThatMakesNoTextureIsNeitherReturnedNorCached)
{
    // One pixel wider than the GL maximum, so building the texture fails.
    const int tooWide = GxConfiguration::sharedConfiguration()->getMaxTextureSize() + 1;
    GxImage* image = rawImage(tooWide, 1);
    EXPECT_EQ(cache()->addUIImage(image, "too_wide"), nullptr);
    EXPECT_EQ(cache()->textureForKey("too_wide"), nullptr);
    EXPECT_EQ(cache()->addUIImage(image, nullptr), nullptr);
    // A null image with a key also gives null and leaves the key unset.
    EXPECT_EQ(cache()->addUIImage(nullptr, "no_image"), nullptr);
    EXPECT_EQ(cache()->textureForKey("no_image"), nullptr);
    image->release();
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheRetainedOnes)
{
    const std::string used = writeResource("used.png", pngWithAlpha(folder_));
    const std::string unused = writeResource("unused.png", pngWithAlpha(folder_));
    const std::string pvr = writeResource("unused.pvr", encodePvr(PvrV2{2, 2, kPvr2A8, 0, patternBytes(4, 0)}));
    GxTexture2D* usedTexture = cache()->addImage(used.c_str());
    ASSERT_NE(usedTexture, nullptr);
    // The extra retain marks this texture as in use: the test now holds it besides the cache.
    usedTexture->retain();
    ASSERT_NE(cache()->addImage(unused.c_str()), nullptr);
    ASSERT_NE(cache()->addImage(pvr.c_str()), nullptr);
    // The PVR texture is also held by the frame's pool until it drains.
    GxPoolManager::sharedPoolManager()->pop();

    // Only textures held by nothing but the cache are dropped, so the retained one stays.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey(used.c_str()), usedTexture);
    EXPECT_EQ(cache()->textureForKey(unused.c_str()), nullptr);
    EXPECT_EQ(cache()->textureForKey(pvr.c_str()), nullptr);

    // Removing the key drops the cache's reference, leaving the test's retain as the last one,
    // which the test then releases.
    cache()->removeTextureForKey(used.c_str());
    EXPECT_EQ(cache()->textureForKey(used.c_str()), nullptr);
    EXPECT_EQ(usedTexture->retainCount(), 1u);
    usedTexture->release();
}

}  // namespace
}  // namespace gx::testing
