/*
 * Tests texture creation from images, raw data, text and files, and the free helpers that choose
 * an upload format and repack RGBA bytes into smaller layouts. The repack and format helpers are
 * checked without GL. The TextureTest cases use the headless context and draw a texture back with
 * drawnTexel to compare one texel against the expected colour. The default alpha pixel format and
 * the content scale are process-wide settings; the cases that depend on the default format set it
 * first, and the content scale case sets the scale back to 1.
 */
#include "engine/content/GxTexture2D.h"

#include "engine/core/GxImage.h"
#include "tests/engine/content/ContentGLFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

namespace gx::testing {
namespace {

using Format = GxTexture2DPixelFormat;

// Raw pixels as an image: has alpha, not premultiplied.
GxImage* rawImage(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    auto* image = new GxImage();
    // 8 bits per component, with alpha and without premultiplication.
    EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height, 8));
    return image;
}

std::vector<std::uint8_t> solid(int width, int height, std::vector<std::uint8_t> rgba)
{
    std::vector<std::uint8_t> pixels;
    for (int index = 0; index < width * height; ++index) {
        // Repeats one pixel width * height times; the pixel may be 3 or 4 bytes long.
        pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    }
    return pixels;
}

std::uint16_t firstValue(const std::vector<std::uint8_t>& packed)
{
    std::uint16_t value = 0;
    // memcpy reads the first two bytes as one 16-bit value in host byte order, without casting the
    // byte pointer.
    std::memcpy(&value, packed.data(), sizeof(value));
    return value;
}

struct RepackCase {
    const char* name;
    Format target;
    std::vector<std::uint8_t> pixel;
    bool hasAlpha;
    std::uint16_t expected;
};

void PrintTo(const RepackCase& test, std::ostream* out)
{
    *out << test.name;
}

class RepackTest : public ::testing::TestWithParam<RepackCase> {};

TEST_P(RepackTest, SixteenBitValueOfOnePixel)
{
    const RepackCase& test = GetParam();
    // A single pixel, so a 16-bit target gives exactly two bytes.
    const std::vector<std::uint8_t> packed = gxRepackPixels(test.pixel.data(), 1, test.hasAlpha, test.target);
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(firstValue(packed), test.expected);
}

// Each channel keeps its top bits. In 4444, 0x12 0x34 0x56 0x78 give nibbles 1, 3, 5, 7, so
// 0x1357. In 5551, red and blue 0xFF give 31 at bits 11 and 1, and the alpha bit is set only from
// 0x80 up (0xF83F against 0xF83E). In 565, 0x08 0x04 0xF8 give 1, 1 and 31, so 0x0800 + 0x0020 +
// 0x001F = 0x083F. A source without alpha packs as opaque.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, RepackTest,
    ::testing::Values(RepackCase{"rgba4444_white", Format::RGBA4444, {255, 255, 255, 255}, true, 0xFFFF},
                      RepackCase{"rgba4444_mixed", Format::RGBA4444, {0x12, 0x34, 0x56, 0x78}, true, 0x1357},
                      RepackCase{"rgb5a1_half_alpha", Format::RGB5A1, {0xFF, 0x00, 0xFF, 0x80}, true, 0xF83F},
                      RepackCase{"rgb5a1_below_half", Format::RGB5A1, {0xFF, 0x00, 0xFF, 0x7F}, true, 0xF83E},
                      RepackCase{"rgb565_yellow", Format::RGB565, {0xFF, 0xFF, 0x00, 0x33}, true, 0xFFE0},
                      RepackCase{"rgb565_without_alpha", Format::RGB565, {0x08, 0x04, 0xF8}, false, 0x083F},
                      RepackCase{"rgba4444_without_alpha_is_opaque", Format::RGBA4444, {0, 0, 0}, false, 0x000F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepackBytesTest, EightBitFormatsKeepTheirBytes)
{
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    // A8 keeps each pixel's fourth byte, and RGB888 drops it.
    EXPECT_EQ(gxRepackPixels(pixels.data(), 2, true, Format::A8), (std::vector<std::uint8_t>{4, 8}));
    EXPECT_EQ(gxRepackPixels(pixels.data(), 2, true, Format::RGB888), (std::vector<std::uint8_t>{1, 2, 3, 5, 6, 7}));
    // Uploaded as they stand: no copy.
    EXPECT_TRUE(gxRepackPixels(pixels.data(), 2, true, Format::RGBA8888).empty());
    EXPECT_TRUE(gxRepackPixels(pixels.data(), 2, false, Format::RGB888).empty());
}

TEST(UploadFormatTest, ImagesWithoutAlphaIgnoreTheDefault)
{
    // Without alpha the default is ignored: 8 bits per component go up as RGB888 and 5 bits as
    // RGB565.
    EXPECT_EQ(gxUploadFormatForImage(false, 8, Format::RGBA4444), Format::RGB888);
    EXPECT_EQ(gxUploadFormatForImage(false, 5, Format::RGBA4444), Format::RGB565);
    EXPECT_EQ(gxUploadFormatForImage(true, 8, Format::RGB5A1), Format::RGB5A1);
    // No conversion into these exists: such images keep their decoded form.
    EXPECT_EQ(gxUploadFormatForImage(true, 8, Format::I8), Format::RGBA8888);
    EXPECT_EQ(gxUploadFormatForImage(true, 8, Format::AI88), Format::RGBA8888);
}

TEST(DefaultPixelFormatTest, ConfigurationNamesSelectTheFormatAndOthersChangeNothing)
{
    const struct {
        const char* name;
        Format expected;
    } cases[] = {{"rgba4444", Format::RGBA4444}, {"rgba5551", Format::RGB5A1}, {"rgba8888", Format::RGBA8888},
                 {"rgb565", Format::RGBA8888},   {"RGBA4444", Format::RGBA8888}, {nullptr, Format::RGBA8888}};
    for (const auto& test : cases) {
        // Reset before each case so that an unchanged format reads as RGBA8888.
        GxTexture2D::setDefaultAlphaPixelFormat(Format::RGBA8888);
        GxTexture2D::setDefaultAlphaPixelFormatByName(test.name);
        EXPECT_EQ(GxTexture2D::defaultAlphaPixelFormat(), test.expected) << (test.name ? test.name : "null");
    }
}

using TextureTest = ContentGLFixture;

TEST_F(TextureTest, ImageFillsTheTextureWithTheDefaultProgram)
{
    GxImage* image = rawImage(3, 2, solid(3, 2, {10, 20, 30, 255}));
    auto* texture = new GxTexture2D();
    // A straight-alpha image with the default settings gives an RGBA8888 texture of its full size,
    // maxS and maxT of 1, no premultiplied alpha, no mipmaps and the position-texture program, and
    // the drawn texel equals the source.
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelFormat(), Format::RGBA8888);
    EXPECT_EQ(texture->getPixelsWide(), 3u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 1.0f);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(texture->getShaderProgram(),
              GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTexture));
    const auto texel = drawnTexel(texture);
    EXPECT_EQ(texel, (platform::HeadlessGLContext::Pixel{10, 20, 30, 255}));
    texture->release();
    image->release();
}

struct UploadCase {
    const char* name;
    Format defaultFormat;
    std::vector<std::uint8_t> pixel;
    Format expectedFormat;
    platform::HeadlessGLContext::Pixel expectedTexel;
};

void PrintTo(const UploadCase& test, std::ostream* out)
{
    *out << test.name;
}

class TextureUploadTest : public ContentGLFixture, public ::testing::WithParamInterface<UploadCase> {};

// The repacked bytes reach the GL in the format's own layout: drawn back, each texel shows the
// source colour at the format's precision.
TEST_P(TextureUploadTest, DrawnTexelShowsTheRepackedColour)
{
    const UploadCase& test = GetParam();
    // The image has alpha, so the default set here is the format that gets uploaded.
    GxTexture2D::setDefaultAlphaPixelFormat(test.defaultFormat);
    GxImage* image = rawImage(2, 2, solid(2, 2, test.pixel));
    auto* texture = new GxTexture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelFormat(), test.expectedFormat);
    const auto texel = drawnTexel(texture);
    for (int channel = 0; channel < 4; ++channel) {
        // A tolerance of 1 allows for the GL's expansion back to 8 bits.
        EXPECT_NEAR(texel[channel], test.expectedTexel[channel], 1) << "channel " << channel;
    }
    texture->release();
    image->release();
}

// Expected texels are the colours after the precision loss: 4444 keeps the top nibbles and draws
// 0x1 as 0x11, 5551 turns alpha 0x80 into one set bit drawn as 0xFF, 565 and 888 have no alpha and
// draw opaque, and A8 draws black with the source alpha.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextureUploadTest,
    ::testing::Values(
        UploadCase{"rgba8888", Format::RGBA8888, {0x12, 0x34, 0x56, 0x78}, Format::RGBA8888, {0x12, 0x34, 0x56, 0x78}},
        UploadCase{"rgba4444", Format::RGBA4444, {0x12, 0x34, 0x56, 0x78}, Format::RGBA4444, {0x11, 0x33, 0x55, 0x77}},
        UploadCase{"rgb5a1", Format::RGB5A1, {0xFF, 0x00, 0xFF, 0x80}, Format::RGB5A1, {0xFF, 0x00, 0xFF, 0xFF}},
        UploadCase{"rgb565", Format::RGB565, {0xFF, 0xFF, 0x00, 0x10}, Format::RGB565, {0xFF, 0xFF, 0x00, 0xFF}},
        UploadCase{"a8", Format::A8, {0x12, 0x34, 0x56, 0x78}, Format::A8, {0, 0, 0, 0x78}},
        UploadCase{"rgb888", Format::RGB888, {0x12, 0x34, 0x56, 0x78}, Format::RGB888, {0x12, 0x34, 0x56, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignmentCase {
    Format format;
    std::uint32_t width;
    GLint expected;
};

TEST_F(TextureTest, UnpackAlignmentFollowsTheBytesPerRow)
{
    // The alignment is the largest of 8, 4, 2 and 1 that divides a row's bytes: RGB888 at 3 pixels
    // is 9 bytes, so 1; RGB565 gives 6 bytes, so 2; RGBA8888 gives 12 and 16 bytes, so 4 and 8; A8
    // at 12 pixels gives 4; AI88 at 2 pixels is 4 bytes, so 4.
    const AlignmentCase cases[] = {{Format::RGB888, 3, 1},   {Format::RGB565, 3, 2},   {Format::RGBA8888, 3, 4},
                                   {Format::RGBA8888, 4, 8}, {Format::A8, 5, 1},       {Format::A8, 12, 4},
                                   {Format::AI88, 2, 4},     {Format::RGBA4444, 4, 8}};
    const std::vector<std::uint8_t> zeros(64 * 4);
    for (const AlignmentCase& test : cases) {
        auto* texture = new GxTexture2D();
        ASSERT_TRUE(texture->initWithData(zeros.data(), test.format, test.width, 2,
                                          GxSize(static_cast<float>(test.width), 2)));
        GLint alignment = 0;
        // Read back right after init, so the value is the one set for this texture's upload.
        gxGL().GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, test.expected) << "format " << static_cast<int>(test.format) << " width " << test.width;
        texture->release();
    }
}

TEST_F(TextureTest, PartialContentSetsTheCoveredFraction)
{
    const std::vector<std::uint8_t> zeros(8 * 4 * 4);
    auto* texture = new GxTexture2D();
    // maxS and maxT are content over pixels: 6 / 8 = 0.75 and 1 / 4 = 0.25.
    ASSERT_TRUE(texture->initWithData(zeros.data(), Format::RGBA8888, 8, 4, GxSize(6, 1)));
    EXPECT_FLOAT_EQ(texture->getMaxS(), 0.75f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 0.25f);
    // Compressed formats never come through here.
    auto* compressed = new GxTexture2D();
    // A compressed format is refused here and no GL name is made.
    EXPECT_FALSE(compressed->initWithData(zeros.data(), Format::PVRTC4, 8, 4, GxSize(8, 4)));
    EXPECT_EQ(compressed->getName(), 0u);
    compressed->release();
    texture->release();
}

TEST_F(TextureTest, ImageAsLargeAsTheGLAllowsIsAcceptedOneMorePixelIsNot)
{
    const int maxSize = GxConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    // An image exactly at the GL's limit is accepted; one pixel wider is refused and leaves no GL
    // name.
    for (const auto& [width, accepted] : {std::pair{maxSize, true}, std::pair{maxSize + 1, false}}) {
        GxImage* image = rawImage(width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4, 255));
        auto* texture = new GxTexture2D();
        EXPECT_EQ(texture->initWithImage(image), accepted) << "width " << width;
        EXPECT_EQ(texture->getName() != 0, accepted);
        texture->release();
        image->release();
    }
    auto* texture = new GxTexture2D();
    // A null image fails.
    EXPECT_FALSE(texture->initWithImage(nullptr));
    texture->release();
}

TEST_F(TextureTest, ContentSizeIsReportedInPoints)
{
    const std::vector<std::uint8_t> zeros(128 * 64 * 4);
    auto* texture = new GxTexture2D();
    ASSERT_TRUE(texture->initWithData(zeros.data(), Format::RGBA8888, 128, 64, GxSize(128, 64)));
    GxDirector* director = GxDirector::sharedDirector();
    // The scale is changed after init, yet the point size follows it: 128 x 64 pixels read as 64 x
    // 32 points at scale 2.
    director->setContentScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 64.0f);
    EXPECT_FLOAT_EQ(texture->getContentSize().height, 32.0f);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 128.0f);
    // Set back to 1 so later tests start from it.
    director->setContentScaleFactor(1.0f);
    texture->release();
}

TEST_F(TextureTest, TextIsRenderedIntoAPremultipliedTexture)
{
    gxFontDefinition definition;
    definition.fontName = "DejaVu Sans";
    definition.fontSize = 16;
    definition.alignment = 1;
    definition.vertAlignment = 1;
    definition.dimensions = GxSize(40, 24);
    auto* texture = new GxTexture2D();
    // Text is rendered premultiplied into an RGBA8888 texture sized exactly by
    // definition.dimensions, 40 x 24.
    ASSERT_TRUE(texture->initWithString("Hi", definition));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPixelFormat(), Format::RGBA8888);
    EXPECT_EQ(texture->getPixelsWide(), 40u);
    EXPECT_EQ(texture->getPixelsHigh(), 24u);
    texture->release();

    // An unknown vertical alignment fails before anything is rendered.
    definition.vertAlignment = 3;
    auto* refused = new GxTexture2D();
    EXPECT_FALSE(refused->initWithString("Hi", definition));
    EXPECT_EQ(refused->getName(), 0u);
    refused->release();
}

TEST_F(TextureTest, EtcFilesNeverLoad)
{
    // Even a file that begins with a PKM header is refused and leaves no GL name.
    const std::string path = writeResource("picture.pkm", Bytes{'P', 'K', 'M', ' ', '1', '0', 0, 0});
    auto* texture = new GxTexture2D();
    EXPECT_FALSE(texture->initWithETCFile(path.c_str()));
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
}

}  // namespace
}  // namespace gx::testing
