/*
 * Tests GxTexturePVR, the PVR container reader, together with GxTexture2D::initWithPVRFile, which
 * builds a GL texture from what the reader yields. File bytes come from encodePvr with PvrV2 or
 * PvrV3 descriptions, at times wrapped in gzip or gxz, and are written into the fixture's folder.
 * levelLengths gives the reader's verdict alone, as the byte length of each mipmap level or
 * nullopt on refusal, while the texture tests check the size, pixel format, filter and drawn texel
 * the upload leaves. simulatePVRTCSupport records GPU info advertising PVRTC, which lets the
 * reader accept compressed formats that the headless GL still cannot upload.
 */
#include "engine/content/GxTexturePVR.h"

#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/content/TextureFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <ostream>
#include <vector>

namespace gx::testing {
namespace {

using Format = GxTexture2DPixelFormat;
using Pixel = platform::HeadlessGLContext::Pixel;

Bytes repeated(const Bytes& pixel, int count)
{
    Bytes bytes;
    // Concatenates count copies of one pixel's bytes: repeated({0x4F, 0x13}, 4) gives the 8 bytes
    // of a 2 x 2 image at 2 bytes a pixel.
    for (int index = 0; index < count; ++index) {
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    }
    return bytes;
}

class PVRTest : public ContentGLFixture {
protected:
    // The reader's view of the file: its level lengths, or nothing when it refuses the file.
    std::optional<std::vector<std::uint32_t>> levelLengths(const std::string& path)
    {
        auto* reader = new GxTexturePVR();
        std::optional<std::vector<std::uint32_t>> lengths;
        if (reader->loadFile(path.c_str())) {
            // Engaged even when the loop adds nothing, so a loaded file with no levels differs
            // from a refused one; the reader is released on both paths.
            lengths.emplace();
            for (std::uint32_t level = 0; level < reader->getNumberOfMipmaps(); ++level) {
                lengths->push_back(reader->getMipmap(level).length);
            }
        }
        reader->release();
        return lengths;
    }

    void simulatePVRTCSupport()
    {
        GxGPUInfo info;
        // Only the configuration's record changes; the GL itself still lacks PVRTC, as the
        // compressed upload test shows.
        info.extensions = "GL_IMG_texture_compression_pvrtc";
        info.maxTextureSize = 4096;
        GxConfiguration::sharedConfiguration()->recordGPUInfo(info);
    }

    GLint minificationFilter(GxTexture2D* texture)
    {
        // Binds the texture as the current 2D texture, then reads the minification filter the load
        // left on it.
        gxGLBindTexture2D(texture->getName());
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }
};

// One container layout holding a 2 x 2 image: format is the pixel format the texture must report
// and texel the colour it must draw, each channel within 1.
struct LoadCase {
    const char* name;
    const char* fileName;
    std::function<Bytes()> file;
    Format format;
    Pixel texel;
};

void PrintTo(const LoadCase& test, std::ostream* out)
{
    *out << test.name;
}

class PVRLoadTest : public PVRTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PVRLoadTest, TextureTakesTheReadersSizeFormatAndPixels)
{
    const LoadCase& test = GetParam();
    const std::string path = writeResource(test.fileName, test.file());
    auto* texture = new GxTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelFormat(), test.format);
    EXPECT_EQ(texture->getPixelsWide(), 2u);
    EXPECT_EQ(texture->getPixelsHigh(), 2u);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 2.0f);
    // A single level gives no mipmaps and leaves the minification filter at GL_LINEAR.
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(minificationFilter(texture), GL_LINEAR);
    const Pixel texel = drawnTexel(texture);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(texel[channel], test.texel[channel], 1) << "channel " << channel;
    }
    texture->release();
}

Bytes rgba8888Version2()
{
    // Four identical RGBA8888 pixels; the gxz and gzip cases wrap these same bytes, so every path
    // must draw the same texel.
    return encodePvr(PvrV2{2, 2, kPvr2RGBA8888, 0xFF, repeated({0x10, 0x20, 0x30, 0x40}, 4)});
}

// Expected texels follow each format's bit layout: RGBA4444 {0x4F, 0x13} is 0x134F, whose nibbles
// 1, 3, 4, F expand by 17 to 0x11, 0x33, 0x44, 0xFF; RGB565 0xF800 is full red; A8 leaves colour
// 0; LA88 spreads luminance 0x40 over red, green and blue with alpha 0x90; L8 and RGB888 draw
// opaque. The LA88 file's 12 metadata bytes must be skipped.
INSTANTIATE_TEST_SUITE_P(
    Containers, PVRLoadTest,
    ::testing::Values(
        LoadCase{"v2_rgba8888", "a.pvr", rgba8888Version2, Format::RGBA8888, {0x10, 0x20, 0x30, 0x40}},
        LoadCase{"v2_rgba4444", "a.pvr",
                 [] { return encodePvr(PvrV2{2, 2, kPvr2RGBA4444, 0xF, repeated({0x4F, 0x13}, 4)}); },
                 Format::RGBA4444, {0x11, 0x33, 0x44, 0xFF}},
        LoadCase{"v2_rgb565", "a.pvr",
                 [] { return encodePvr(PvrV2{2, 2, kPvr2RGB565, 0, repeated({0x00, 0xF8}, 4)}); }, Format::RGB565,
                 {0xFF, 0x00, 0x00, 0xFF}},
        LoadCase{"v2_a8", "a.pvr", [] { return encodePvr(PvrV2{2, 2, kPvr2A8, 0, repeated({0x80}, 4)}); },
                 Format::A8, {0, 0, 0, 0x80}},
        LoadCase{"v3_rgb888", "a.pvr",
                 [] { return encodePvr(PvrV3{2, 2, kPvr3RGB888, 1, {}, repeated({0x01, 0x02, 0x03}, 4)}); },
                 Format::RGB888, {0x01, 0x02, 0x03, 0xFF}},
        LoadCase{"v3_la88_after_metadata", "a.pvr",
                 [] { return encodePvr(PvrV3{2, 2, kPvr3LA88, 1, Bytes(12, 0xEE), repeated({0x40, 0x90}, 4)}); },
                 Format::AI88, {0x40, 0x40, 0x40, 0x90}},
        LoadCase{"v3_l8", "a.pvr", [] { return encodePvr(PvrV3{2, 2, kPvr3L8, 1, {}, repeated({0x70}, 4)}); },
                 Format::I8, {0x70, 0x70, 0x70, 0xFF}},
        LoadCase{"gxz_wrapper", "a.pvr.gxz", [] { return gxzWrapped(rgba8888Version2()); }, Format::RGBA8888,
                 {0x10, 0x20, 0x30, 0x40}},
        LoadCase{"gzip_wrapper_in_capitals", "a.PVR.GZ", [] { return gzipWrapped(rgba8888Version2()); },
                 Format::RGBA8888, {0x10, 0x20, 0x30, 0x40}},
        // The wrapper's extension counts anywhere in the name, not only at its end.
        LoadCase{"gzip_named_before_the_extension", "a.gz.pvr", [] { return gzipWrapped(rgba8888Version2()); },
                 Format::RGBA8888, {0x10, 0x20, 0x30, 0x40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVRTest, PremultipliedAlphaComesFromTheProcessWideFlagNotTheFile)
{
    const std::string path = writeResource("a.pvr", rgba8888Version2());
    for (bool premultiplied : {true, false}) {
        // The flag is process-wide and read when the texture loads; the loop leaves it false.
        GxTexture2D::PVRImagesHavePremultipliedAlpha(premultiplied);
        auto* texture = new GxTexture2D();
        ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
        EXPECT_EQ(texture->hasPremultipliedAlpha(), premultiplied);
        texture->release();
    }
}

TEST_F(PVRTest, MipmapLevelsFollowTheBlockRuleAndSwitchTheFilter)
{
    // 64 x 64 RGB565 at 2 bytes a pixel is 8192 bytes, a quarter of that each level down to 2 x 2
    // at 8; the 1 x 1 level also counts 8 bytes rather than 2.
    const std::vector<std::uint32_t> expected = {8192, 2048, 512, 128, 32, 8, 8};
    const std::uint32_t total = std::accumulate(expected.begin(), expected.end(), 0u);
    const std::string path =
        writeResource("mipmapped.pvr", encodePvr(PvrV3{64, 64, kPvr3RGB565, 7, {}, patternBytes(total, 3)}));
    EXPECT_EQ(levelLengths(path), expected);

    auto* texture = new GxTexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(path.c_str()));
    EXPECT_TRUE(texture->hasMipmaps());
    // More than one level makes the texture report mipmaps and switch to GL_LINEAR_MIPMAP_NEAREST.
    EXPECT_EQ(minificationFilter(texture), GL_LINEAR_MIPMAP_NEAREST);
    texture->release();
}

TEST_F(PVRTest, CompressedLevelsCountAtLeastTwoBlocksASide)
{
    simulatePVRTCSupport();
    // 256 x 256 PVRTC4 at 4 bits a pixel is 32768 bytes, quartering each level until 8 x 8 at 32;
    // 4 x 4, 2 x 2 and 1 x 1 count as 8 x 8, two 4-pixel blocks a side, so the last four levels
    // take 32 each. A version 2 file's levels follow its data length, nine here.
    const std::vector<std::uint32_t> expected = {32768, 8192, 2048, 512, 128, 32, 32, 32, 32};
    const std::uint32_t total = std::accumulate(expected.begin(), expected.end(), 0u);
    const std::string path =
        writeResource("compressed.pvr", encodePvr(PvrV2{256, 256, kPvr2PVRTC4, 1, patternBytes(total, 1)}));
    EXPECT_EQ(levelLengths(path), expected);
    // This GL cannot take the compressed levels: the upload's error fails the load.
    auto* texture = new GxTexture2D();
    EXPECT_FALSE(texture->initWithPVRFile(path.c_str()));
    // The failed upload leaves the texture with no GL name.
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
}

TEST_F(PVRTest, ShortVersion2DataMakesOneLevelOfTheRemainingBytes)
{
    // 4 x 4 RGBA8888 needs 64 bytes; given 40, the reader makes a single level of the 40 that
    // remain.
    const std::string path = writeResource("short.pvr", encodePvr(PvrV2{4, 4, kPvr2RGBA8888, 0, patternBytes(40, 9)}));
    EXPECT_EQ(levelLengths(path), (std::vector<std::uint32_t>{40}));
    // A 4 x 4 upload would read 64 bytes from those 40.
    auto* texture = new GxTexture2D();
    EXPECT_FALSE(texture->initWithPVRFile(path.c_str()));
    texture->release();
}

// A file that holds no level loads: its texture has the header's size and no GL texture behind it.
TEST_F(PVRTest, FileWithoutLevelsLoadsWithoutAGLTexture)
{
    // Version 2 with no data and version 3 declaring 0 mipmaps both give zero levels; the v3
    // file's 32 data bytes are ignored.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"v2 without data", encodePvr(PvrV2{4, 2, kPvr2RGBA8888, 0, {}})},
        {"v3 with no mipmaps", encodePvr(PvrV3{4, 2, kPvr3RGBA8888, 0, {}, patternBytes(32, 0)})},
    };
    for (const auto& test : cases) {
        // Each case writes over the same file name.
        const std::string path = writeResource("empty.pvr", test.file);
        EXPECT_EQ(levelLengths(path), std::vector<std::uint32_t>{}) << test.name;
        auto* texture = new GxTexture2D();
        EXPECT_TRUE(texture->initWithPVRFile(path.c_str())) << test.name;
        EXPECT_EQ(texture->getName(), 0u) << test.name;
        EXPECT_EQ(texture->getPixelsWide(), 4u) << test.name;
        EXPECT_EQ(texture->getPixelsHigh(), 2u) << test.name;
        EXPECT_FALSE(texture->hasMipmaps()) << test.name;
        texture->release();
    }
}

struct RefusedCase {
    const char* name;
    const char* fileName;
    std::function<Bytes()> file;
};

void PrintTo(const RefusedCase& test, std::ostream* out)
{
    *out << test.name;
}

class PVRRefusedTest : public PVRTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PVRRefusedTest, FileFailsCleanlyWithoutATexture)
{
    const RefusedCase& test = GetParam();
    const std::string path = writeResource(test.fileName, test.file());
    // A refusal shows twice: the reader loads nothing and the texture keeps name 0.
    EXPECT_EQ(levelLengths(path), std::nullopt);
    auto* texture = new GxTexture2D();
    EXPECT_FALSE(texture->initWithPVRFile(path.c_str()));
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
}

// Besides the cases below, the v2 file for a 1 x 1 image carries 17 levels of 16 bytes, and the v3
// file declares 17 mipmaps; two 2 x 2 RGBA8888 levels need 32 bytes where 16 are given; BGRA and
// PVRTC fail because no support is recorded.
INSTANTIATE_TEST_SUITE_P(
    Corrupt, PVRRefusedTest,
    ::testing::Values(
        RefusedCase{"v2_data_length_beyond_the_file", "a.pvr",
                    [] {
                        PvrV2 file{2, 2, kPvr2RGBA8888, 0, patternBytes(16, 0)};
                        // Claims 32 data bytes where only 16 follow.
                        file.dataLength = 32;
                        return encodePvr(file);
                    }},
        RefusedCase{"v2_data_needing_seventeen_levels", "a.pvr",
                    [] { return encodePvr(PvrV2{1, 1, kPvr2RGBA8888, 0, patternBytes(17 * 16, 0)}); }},
        RefusedCase{"v2_wrong_tag", "a.pvr",
                    [] {
                        PvrV2 file{2, 2, kPvr2RGBA8888, 0, patternBytes(16, 0)};
                        // Any tag other than the one encodePvr writes is refused.
                        file.tag = 0x3F525650;
                        return encodePvr(file);
                    }},
        RefusedCase{"v2_unknown_format", "a.pvr", [] { return encodePvr(PvrV2{2, 2, 0x99, 0, patternBytes(16, 0)}); }},
        RefusedCase{"v2_bgra_without_support", "a.pvr",
                    [] { return encodePvr(PvrV2{2, 2, kPvr2BGRA8888, 0, patternBytes(16, 0)}); }},
        RefusedCase{"v2_pvrtc_without_support", "a.pvr",
                    [] { return encodePvr(PvrV2{8, 8, kPvr2PVRTC4, 0, patternBytes(32, 0)}); }},
        RefusedCase{"v3_seventeen_mipmaps", "a.pvr",
                    [] { return encodePvr(PvrV3{1, 1, kPvr3RGBA8888, 17, {}, patternBytes(17 * 16, 0)}); }},
        RefusedCase{"v3_metadata_past_the_end", "a.pvr",
                    [] {
                        PvrV3 file{2, 2, kPvr3RGBA8888, 1, {}, patternBytes(16, 0)};
                        // Metadata far longer than the whole file.
                        file.metadataLength = 1000;
                        return encodePvr(file);
                    }},
        RefusedCase{"v3_levels_past_the_end", "a.pvr",
                    [] { return encodePvr(PvrV3{2, 2, kPvr3RGBA8888, 2, {}, patternBytes(16, 0)}); }},
        RefusedCase{"v3_unknown_format", "a.pvr",
                    [] { return encodePvr(PvrV3{2, 2, 0x1234, 1, {}, patternBytes(16, 0)}); }},
        RefusedCase{"v3_pvrtc_without_support", "a.pvr",
                    [] { return encodePvr(PvrV3{8, 8, kPvr3PVRTC4RGBA, 1, {}, patternBytes(32, 0)}); }},
        RefusedCase{"truncated_header", "a.pvr",
                    [] {
                        Bytes file = rgba8888Version2();
                        // Cut to 40 bytes, shorter than the header the reader needs.
                        file.resize(40);
                        return file;
                    }},
        RefusedCase{"empty_file", "a.pvr", [] { return Bytes{}; }},
        RefusedCase{"corrupt_gzip", "a.pvr.gz",
                    [] {
                        Bytes file = gzipWrapped(rgba8888Version2());
                        // Half a gzip stream cannot inflate to the full file.
                        file.resize(file.size() / 2);
                        return file;
                    }},
        RefusedCase{"corrupt_gxz", "a.pvr.gxz",
                    [] {
                        Bytes file = gxzWrapped(rgba8888Version2());
                        // Inverts one byte inside the gxz wrapping.
                        file[20] ^= 0xFF;
                        return file;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVRTest, HostileCallsAreRefused)
{
    auto* reader = new GxTexturePVR();
    // A null name handed straight to the reader.
    EXPECT_FALSE(reader->loadFile(nullptr));
    reader->release();
    // An empty name, passed on as null, a missing file, and folder_ itself, a directory, must all
    // fail.
    for (const std::string& path : {std::string(), folder_ + "/missing.pvr", folder_}) {
        auto* texture = new GxTexture2D();
        EXPECT_FALSE(texture->initWithPVRFile(path.empty() ? nullptr : path.c_str())) << path;
        texture->release();
    }
}

}  // namespace
}  // namespace gx::testing
