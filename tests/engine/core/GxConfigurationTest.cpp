/*
 * Checks the shared configuration singleton: its built-in keys and the caller's defaults for
 * absent ones, how recordGPUInfo turns a GPU description into gl.* keys and feature answers, how
 * purgeConfiguration resets it, and what dumpInfo prints. Every test reaches the same instance
 * through sharedConfiguration, so the fixture purges it before and after each test. mesaLikeInfo
 * builds the GPU description that most tests record.
 */
#include "engine/core/GxConfiguration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gx::GxConfiguration;

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override { GxConfiguration::purgeConfiguration(); }
    void TearDown() override { GxConfiguration::purgeConfiguration(); }
};

// Its extension list names vertex_array_object and discard_framebuffer but neither PVRTC nor
// BGRA8888, and the feature checks below depend on exactly that.
gx::GxGPUInfo mesaLikeInfo() {
    gx::GxGPUInfo info;
    info.vendor = "Mesa";
    info.renderer = "llvmpipe";
    info.version = "OpenGL ES 2.0 Mesa";
    info.extensions = "GL_EXT_blend_minmax GL_OES_vertex_array_object GL_EXT_discard_framebuffer";
    info.maxTextureSize = 8192;
    info.maxTextureUnits = 32;
    info.maxSamplesAllowed = 4;
    return info;
}

TEST_F(ConfigurationTest, BuiltInKeysAndDefaults) {
    GxConfiguration* configuration = GxConfiguration::sharedConfiguration();
    EXPECT_STREQ(configuration->getCString("gx.version"), "2.2.3");
    EXPECT_TRUE(configuration->getBool("gx.compiled_with_gl_state_cache", false));
    EXPECT_FALSE(configuration->getBool("gx.compiled_with_profiler", true));
    EXPECT_FALSE(configuration->getBool("gx.display_fps", false)) << "never stored: the caller's default";
    EXPECT_EQ(configuration->getNumber("gx.fps", 60), 60);
    EXPECT_STREQ(configuration->getCString("gx.gl.projection", "3d"), "3d");
    // The string "2.2.3" reads as 2.2, the number up to the second dot.
    EXPECT_DOUBLE_EQ(configuration->getNumber("gx.version"), 2.2) << "a string read as a number";
    EXPECT_TRUE(configuration->getBool("gx.version")) << "a non-empty string is true";
    // A null key is treated as absent, so the default comes back.
    EXPECT_EQ(configuration->getCString(nullptr, "d"), std::string("d"));
    // Before any GPU info is recorded, the GL fields are zero and the feature checks are false.
    EXPECT_EQ(configuration->getMaxTextureSize(), 0);
    EXPECT_FALSE(configuration->supportsNPOT());
    EXPECT_FALSE(configuration->supportsPVRTC());
}

TEST_F(ConfigurationTest, RecordedGPUInfoFillsKeysAndFields) {
    GxConfiguration* configuration = GxConfiguration::sharedConfiguration();
    configuration->recordGPUInfo(mesaLikeInfo());
    EXPECT_STREQ(configuration->getCString("gl.renderer"), "llvmpipe");
    EXPECT_EQ(configuration->getNumber("gl.max_texture_size"), 8192.0);
    // A key stored as a number does not read as a C string, so the default is returned instead.
    EXPECT_STREQ(configuration->getCString("gl.max_texture_size", "not a string"), "not a string");
    EXPECT_EQ(configuration->getMaxTextureSize(), 8192);
    EXPECT_EQ(configuration->getMaxTextureUnits(), 32);
    EXPECT_EQ(configuration->getMaxSamplesAllowed(), 4);
    // With this info NPOT is reported even though no listed extension names it.
    EXPECT_TRUE(configuration->supportsNPOT());
    EXPECT_FALSE(configuration->supportsPVRTC());
    EXPECT_FALSE(configuration->supportsBGRA8888());
    EXPECT_FALSE(configuration->getBool("gl.supports_BGRA8888", true));
    EXPECT_TRUE(configuration->supportsDiscardFramebuffer());
    EXPECT_TRUE(configuration->supportsShareableVAO()) << "any name containing vertex_array_object counts";
    EXPECT_TRUE(configuration->getBool("gl.supports_vertex_array_object"));

    // Recording a second description replaces the extension-derived answers instead of adding to
    // them. The vertex_array_object name is gone from this list, so shareable VAOs turn false.
    gx::GxGPUInfo other = mesaLikeInfo();
    other.extensions = "GL_IMG_texture_compression_pvrtc GL_IMG_texture_format_BGRA888";
    other.maxTextureSize = 2048;
    configuration->recordGPUInfo(other);
    EXPECT_EQ(configuration->getNumber("gl.max_texture_size"), 2048.0) << "a new GL view overwrites";
    EXPECT_TRUE(configuration->supportsPVRTC());
    EXPECT_TRUE(configuration->getBool("gl.supports_BGRA8888"));
    EXPECT_FALSE(configuration->supportsShareableVAO());
}

TEST_F(ConfigurationTest, PurgeStartsAfresh) {
    GxConfiguration::sharedConfiguration()->recordGPUInfo(mesaLikeInfo());
    GxConfiguration::purgeConfiguration();
    EXPECT_EQ(GxConfiguration::sharedConfiguration()->getMaxTextureSize(), 0);
    EXPECT_EQ(GxConfiguration::sharedConfiguration()->getNumber("gl.max_texture_size", -1), -1);
}

TEST_F(ConfigurationTest, DumpInfoLogsTheValues) {
    GxConfiguration::sharedConfiguration()->recordGPUInfo(mesaLikeInfo());
    ::testing::internal::CaptureStdout();
    GxConfiguration::sharedConfiguration()->dumpInfo();
    const std::string dump = ::testing::internal::GetCapturedStdout();
    // rfind with position 0 only matches at the start, so this checks that the dump begins with
    // the log prefix.
    EXPECT_EQ(dump.rfind("Gx: ", 0), 0u);
    EXPECT_NE(dump.find("2.2.3"), std::string::npos);
    EXPECT_NE(dump.find("llvmpipe"), std::string::npos);
}

}  // namespace
