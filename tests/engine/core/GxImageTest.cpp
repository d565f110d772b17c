/*
 * Tests image decoding from memory, from files and from raw RGBA bytes, using fixture writers that
 * build small PNG, JPEG, TIFF and WebP pictures with exactly known pixels. One parameterised suite
 * decodes each format and compares the size, the alpha flags and every byte against an expected
 * picture. The same suite then damages each encoding and requires a clean failure. Another suite
 * stores a picture of distinct pixels under each TIFF orientation tag and requires it back
 * upright; plain tests cover refused input, raw copies, the 16-bit side limit, file loading and
 * re-initialisation.
 */
#include "engine/core/GxImage.h"

#include "tests/engine/core/ImageFixtureWriters.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using gx::GxImage;
using gx::GxImageFormat;
using gx::testing::Bytes;
using gx::testing::RgbaPicture;

std::string testFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised test names contain '/', which is replaced below so each test gets its own
    // folder exactly one level deep.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& character : name) {
        if (character == '/') {
            character = '_';
        }
    }
    const std::string folder = test_support::scratchFolder() + "gx_image_" + name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Four pixels whose alphas cover opaque, half, clear and a quarter.
RgbaPicture mixedAlphaPicture()
{
    // Pixel 2 is blue with alpha 0; it is the pixel the WebP case treats specially.
    return RgbaPicture{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 200, 100, 50, 64}};
}

std::uint8_t premultiplied(std::uint8_t colour, std::uint8_t alpha)
{
    // Rounds to nearest. For example, 255 at alpha 128 gives (32640 + 127) / 255 = 128, and 200 at
    // alpha 64 gives (12800 + 127) / 255 = 50.
    return static_cast<std::uint8_t>((colour * alpha + 127) / 255);
}

void expectEmpty(GxImage& image)
{
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_EQ(image.getData(), nullptr);
}

struct DecodeCase {
    const char* name;
    // Every writer lambda receives the folder, though only the TIFF writer takes it.
    std::function<Bytes(const std::string& folder)> encode;
    GxImageFormat format;
    bool premultipliedResult;
    // The decoded pixels must equal these within the tolerance (JPEG is lossy).
    std::function<RgbaPicture()> expected;
    int tolerance;
};

void PrintTo(const DecodeCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

RgbaPicture premultipliedMixed()
{
    RgbaPicture picture = mixedAlphaPicture();
    // Only the three colour bytes of each pixel change and alpha is kept, so the clear pixel's
    // colour becomes 0 and the opaque pixel is unchanged.
    for (std::size_t index = 0; index < picture.pixels.size(); index += 4) {
        for (int channel = 0; channel < 3; ++channel) {
            picture.pixels[index + channel] = premultiplied(picture.pixels[index + channel], picture.pixels[index + 3]);
        }
    }
    return picture;
}

RgbaPicture opaqueMixed()
{
    RgbaPicture picture = mixedAlphaPicture();
    // Written without alpha, the picture keeps its straight colours and reads back fully opaque.
    for (std::size_t index = 3; index < picture.pixels.size(); index += 4) {
        picture.pixels[index] = 255;
    }
    return picture;
}

// Sources with alpha must come back premultiplied, except lossless WebP, which keeps straight
// alpha; sources without alpha are flagged straight. The palette case expects (200, 100, 0)
// premultiplied at alpha 128, then an opaque blue pixel.
const DecodeCase kDecodeCases[] = {
    {"PngWithAlpha", [](const std::string&) { return gx::testing::encodePng(mixedAlphaPicture(), true); },
     GxImageFormat::Png, true, premultipliedMixed, 0},
    {"PngWithoutAlpha", [](const std::string&) { return gx::testing::encodePng(mixedAlphaPicture(), false); },
     GxImageFormat::Png, false, opaqueMixed, 0},
    {"PalettePngWithTransparency", [](const std::string&) { return gx::testing::encodePalettePngWithTransparency(); },
     GxImageFormat::Png, true,
     [] { return RgbaPicture{2, 1, {premultiplied(200, 128), premultiplied(100, 128), 0, 128, 0, 0, 255, 255}}; }, 0},
    {"Jpeg", [](const std::string&) { return gx::testing::encodeJpeg(gx::testing::solidPicture(16, 8, 40, 120, 220, 255)); },
     GxImageFormat::Jpeg, false, [] { return gx::testing::solidPicture(16, 8, 40, 120, 220, 255); }, 3},
    {"TiffWithAlpha", [](const std::string& folder) { return gx::testing::encodeTiff(mixedAlphaPicture(), true, folder); },
     GxImageFormat::Tiff, true, premultipliedMixed, 1},
    {"TiffWithoutAlpha", [](const std::string& folder) { return gx::testing::encodeTiff(mixedAlphaPicture(), false, folder); },
     GxImageFormat::Tiff, false, opaqueMixed, 0},
    // The format code only says "not WebP, not raw": the decoder recognises the kind itself.
    {"PngAnnouncedAsOther", [](const std::string&) { return gx::testing::encodePng(mixedAlphaPicture(), true); },
     GxImageFormat::Other, true, premultipliedMixed, 0},
    {"WebpKeepsStraightAlpha", [](const std::string&) { return gx::testing::encodeLosslessWebp(mixedAlphaPicture()); },
     GxImageFormat::Webp, false,
     [] {
         // Lossless WebP may drop the colour of fully transparent pixels.
         RgbaPicture picture = mixedAlphaPicture();
         picture.pixels[8] = picture.pixels[9] = picture.pixels[10] = 0;
         return picture;
     },
     0},
};

class GxImageDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(GxImageDecoding, GivesSizeFlagsAndPixels)
{
    const DecodeCase& testCase = GetParam();
    const Bytes bytes = testCase.encode(testFolder());
    GxImage image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), testCase.format, 0, 0, 8));
    const RgbaPicture expected = testCase.expected();
    EXPECT_EQ(image.getWidth(), expected.width);
    EXPECT_EQ(image.getHeight(), expected.height);
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    // Every decode yields four-channel pixels, so hasAlpha holds even for sources written without
    // alpha.
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(image.isPremultipliedAlpha(), testCase.premultipliedResult);
    ASSERT_NE(image.getData(), nullptr);
    for (std::size_t index = 0; index < expected.pixels.size(); ++index) {
        // For WebP, the colour bytes 8–10 of the clear third pixel are skipped, since the encoder
        // may or may not keep them.
        if (testCase.format == GxImageFormat::Webp && (index / 4) == 2 && index % 4 != 3) {
            continue;
        }
        EXPECT_NEAR(image.getData()[index], expected.pixels[index], testCase.tolerance) << "byte " << index;
    }
}

TEST_P(GxImageDecoding, DamagedCopiesFailAndLeaveTheImageEmpty)
{
    const DecodeCase& testCase = GetParam();
    const Bytes bytes = testCase.encode(testFolder());
    // Cut in half, and with the payload overwritten after the leading signature bytes.
    Bytes truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    Bytes scrambled = bytes;
    // Each byte b becomes 31·b + 7 mod 256, and 30·b ≡ −7 has no solution because the left side is
    // even. So every byte from offset 12 changes, while the first 12 keep the signature and the
    // format is still recognised.
    for (std::size_t index = 12; index < scrambled.size(); ++index) {
        scrambled[index] = static_cast<std::uint8_t>(scrambled[index] * 31 + 7);
    }
    for (const Bytes* damaged : {&truncated, &scrambled}) {
        GxImage image;
        EXPECT_FALSE(image.initWithImageData(damaged->data(), static_cast<long>(damaged->size()), testCase.format, 0, 0, 8));
        // A failed decode must leave no partial size or pixels behind.
        expectEmpty(image);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GxImageDecoding, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// Every orientation tag, with pictures shorter and taller than the 64 rows the reader once decoded at a time.
struct TiffOrientationCase {
    std::uint16_t orientation;
    // The height as the picture should look when upright; for tags 5 to 8 the stored file swaps
    // the two sides.
    int uprightHeight;
};

void PrintTo(const TiffOrientationCase& testCase, std::ostream* out)
{
    *out << "orientation " << testCase.orientation << ", height " << testCase.uprightHeight;
}

class TiffOrientation : public ::testing::TestWithParam<TiffOrientationCase> {};

// Where the upright pixel (x, y) of a width × height picture is stored under each orientation tag: tags 1 to
// 4 mirror the rows or columns, 5 to 8 store the picture's columns as rows.
std::pair<int, int> storedRowAndColumn(std::uint16_t orientation, int x, int y, int width, int height)
{
    switch (orientation) {
    // Tag 6 with width 7, for example, puts upright (0, 0) at stored row 6, column 0. The stored
    // picture is then upright.height wide and 7 rows tall.
    case 2: return {y, width - 1 - x};
    case 3: return {height - 1 - y, width - 1 - x};
    case 4: return {height - 1 - y, x};
    case 5: return {x, y};
    case 6: return {width - 1 - x, y};
    case 7: return {width - 1 - x, height - 1 - y};
    case 8: return {x, height - 1 - y};
    // Tag 1 and any value not listed store the picture unchanged.
    default: return {y, x};
    }
}

TEST_P(TiffOrientation, DecodesUpright)
{
    const TiffOrientationCase& testCase = GetParam();
    // Every pixel different: red and green from the column, blue from the row.
    constexpr int kUprightWidth = 7;
    RgbaPicture upright{kUprightWidth, testCase.uprightHeight, {}};
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            // Red (x·30) reaches at most 180 and blue (y) at most 149, so both fit a byte. The
            // (red, blue) pair differs for every pixel, so any misplaced pixel fails the
            // comparison.
            upright.pixels.insert(upright.pixels.end(), {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(255 - x),
                                                         static_cast<std::uint8_t>(y), 255});
        }
    }
    const bool sidesExchanged = testCase.orientation >= 5;
    RgbaPicture stored{sidesExchanged ? upright.height : upright.width, sidesExchanged ? upright.width : upright.height, {}};
    stored.pixels.resize(upright.pixels.size());
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            const auto [row, column] = storedRowAndColumn(testCase.orientation, x, y, upright.width, upright.height);
            // Copies each 4-byte pixel from its upright position to its stored row and column,
            // using the stored picture's own width as the row stride.
            std::copy_n(&upright.pixels[(static_cast<std::size_t>(y) * upright.width + x) * 4], 4,
                        &stored.pixels[(static_cast<std::size_t>(row) * stored.width + column) * 4]);
        }
    }
    const Bytes bytes = gx::testing::encodeTiff(stored, false, testFolder(), testCase.orientation);
    GxImage image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), GxImageFormat::Tiff, 0, 0, 8));
    ASSERT_EQ(image.getWidth(), upright.width);
    ASSERT_EQ(image.getHeight(), upright.height);
    // The comparison runs over all width × height × 4 bytes, so the decoded buffer must be exactly
    // upright and contiguous.
    EXPECT_TRUE(std::equal(upright.pixels.begin(), upright.pixels.end(), image.getData()));
}

INSTANTIATE_TEST_SUITE_P(EveryTag, TiffOrientation, ::testing::ValuesIn([] {
    std::vector<TiffOrientationCase> cases;
    for (std::uint16_t orientation = 1; orientation <= 8; ++orientation) {
        // Twenty rows fit in one 64-row block, while 150 rows need three, the last one partial.
        for (const int height : {20, 150}) {
            cases.push_back({orientation, height});
        }
    }
    return cases;
}()), [](const ::testing::TestParamInfo<TiffOrientationCase>& info) {
    // Names such as Tag6Height150 hold only letters and digits, as gtest parameter names require.
    return "Tag" + std::to_string(info.param.orientation) + "Height" + std::to_string(info.param.uprightHeight);
});

TEST(GxImage, RefusesMissingOrEmptyInput)
{
    // Counting bytes 1 to 16 form no valid PNG or WebP, so those two calls fail on content rather
    // than on length.
    const std::uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    GxImage image;
    // Each call hits a different refusal: null data, zero length, negative length, a raw width of
    // 0, unreadable content and a raw height of 0. The same object is reused throughout and must
    // end empty.
    EXPECT_FALSE(image.initWithImageData(nullptr, 16, GxImageFormat::Png));
    EXPECT_FALSE(image.initWithImageData(bytes, 0, GxImageFormat::Png));
    EXPECT_FALSE(image.initWithImageData(bytes, -1, GxImageFormat::RawData, 2, 2, 8));
    EXPECT_FALSE(image.initWithImageData(bytes, 16, GxImageFormat::RawData, 0, 2, 8));
    EXPECT_FALSE(image.initWithImageData(bytes, 16, GxImageFormat::Png));
    EXPECT_FALSE(image.initWithImageData(bytes, 16, GxImageFormat::Webp));
    EXPECT_FALSE(image.initWithRawData(bytes, 2, 0, 8));
    expectEmpty(image);
}

TEST(GxImage, RawDataCopiesWidthTimesHeightTimesFourBytes)
{
    std::array<std::uint8_t, 17> bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<std::uint8_t>(index + 1);
    }
    GxImage image;
    // The length passed is 16 of the 17 bytes, and the image must hold exactly 2 × 2 × 4 = 16 of
    // them.
    ASSERT_TRUE(image.initWithImageData(bytes.data(), 16, GxImageFormat::RawData, 2, 2, 8));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasAlpha());
    // Raw bytes are taken as straight alpha.
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 16, image.getData()));
}

TEST(GxImage, RawDataShorterThanItsSizeIsRefused)
{
    const std::array<std::uint8_t, 15> bytes{};
    GxImage image;
    // Fifteen bytes fall one short of the 16 that a 2 × 2 picture needs.
    EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), GxImageFormat::RawData, 2, 2, 8));
    expectEmpty(image);
}

TEST(GxImage, SidesBeyondSixteenBitsAreRefusedNotTruncated)
{
    // 65536 would wrap to 0 and 70000 to 4464 in the 16-bit size fields.
    for (const int width : {65536, 70000}) {
        const Bytes png = gx::testing::encodePng(gx::testing::solidPicture(width, 1, 1, 2, 3, 255), false);
        GxImage decoded;
        EXPECT_FALSE(decoded.initWithImageData(png.data(), static_cast<long>(png.size()), GxImageFormat::Png));
        expectEmpty(decoded);

        // A matching raw buffer checks the same limit on the raw path.
        const std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * 4, 0);
        GxImage rawImage;
        EXPECT_FALSE(rawImage.initWithRawData(raw.data(), width, 1, 8));
        expectEmpty(rawImage);
    }
    // 65535, the largest value a 16-bit field holds, must still decode.
    const Bytes widest = gx::testing::encodePng(gx::testing::solidPicture(65535, 1, 1, 2, 3, 255), false);
    GxImage image;
    ASSERT_TRUE(image.initWithImageData(widest.data(), static_cast<long>(widest.size()), GxImageFormat::Png));
    EXPECT_EQ(image.getWidth(), 65535);
}

TEST(GxImage, LoadsAFileByPathAndRefusesMissingOrEmptyFiles)
{
    const std::string folder = testFolder();
    const std::string picturePath = folder + "/picture.png";
    const std::string emptyPath = folder + "/empty.png";
    gx::testing::writeFile(picturePath, gx::testing::encodePng(gx::testing::solidPicture(3, 5, 9, 8, 7, 255), true));
    gx::testing::writeFile(emptyPath, {});

    GxImage image;
    ASSERT_TRUE(image.initWithImageFile(picturePath.c_str(), GxImageFormat::Png));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 5);

    GxImage missing;
    EXPECT_FALSE(missing.initWithImageFile((folder + "/missing.png").c_str(), GxImageFormat::Png));
    GxImage empty;
    EXPECT_FALSE(empty.initWithImageFile(emptyPath.c_str(), GxImageFormat::Png));
    expectEmpty(empty);
}

TEST(GxImage, InitialisingAgainReplacesThePixels)
{
    const std::uint8_t first[4] = {1, 2, 3, 4};
    const std::uint8_t second[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    GxImage image;
    ASSERT_TRUE(image.initWithRawData(first, 1, 1, 8));
    ASSERT_TRUE(image.initWithRawData(second, 2, 1, 8));
    EXPECT_EQ(image.getWidth(), 2);
    // Byte 4 is the first byte of the second pixel. Its value 9 exists only in the second buffer,
    // so the old pixels were replaced.
    EXPECT_EQ(image.getData()[4], 9);
}

}  // namespace

namespace {

TEST(GxImage, JpegWithStrayBytesBeforeItsEndMarkerStillDecodes)
{
    Bytes jpeg = gx::testing::encodeJpeg(gx::testing::solidPicture(8, 8, 90, 90, 90, 255));
    ASSERT_GE(jpeg.size(), 2u);
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    // Three bytes go in just before the final FF D9 end marker, which the asserts above confirm is
    // last. The entropy data therefore ends with bytes the decoder must tolerate.
    jpeg.insert(jpeg.end() - 2, {0x12, 0x34, 0x56});
    GxImage image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), static_cast<long>(jpeg.size()), GxImageFormat::Jpeg));
    EXPECT_EQ(image.getWidth(), 8);
    // A tolerance of 3 allows for lossy rounding of the grey value 90.
    EXPECT_NEAR(image.getData()[0], 90, 3);
}

}  // namespace
