/*
 * Checks two GL support pieces against a live context. GxGrabber sends drawing to its own
 * framebuffer between beforeRender and afterRender, then restores the previous framebuffer and
 * clear colour. gatherGPUInfo copies the vendor, renderer, limits and extension-derived flags of
 * the current context into the shared GxConfiguration.
 */
#include "engine/core/GxConfiguration.h"
#include "engine/gl/GxGPUInfoGathering.h"
#include "engine/gl/GxGrabber.h"
#include "tests/engine/gl/GLContextFixture.h"

#include <cstring>
#include <string>

namespace {

using GxGLSupportTest = gx::testing::GLContextFixture;

// The screen is cleared green first, so that afterRender's restoration of both the bound
// framebuffer and the clear colour can be observed. A texture is attached to the grabber's
// framebuffer to give it a colour target, and the screen framebuffer is rebound before
// beforeRender so that it is the one to return to.
TEST_F(GxGLSupportTest, GrabberDrawsIntoItsOwnFramebufferAndRestoresTheScreen)
{
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gx::GxGrabber grabber;
    GLuint target = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, grabber.getFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, context_.framebuffer());

    grabber.beforeRender(nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), grabber.getFramebuffer());
    // Pre-filled with 1s, so a read that writes nothing cannot pass for the cleared zeros.
    GLubyte grabbed[4] = {1, 1, 1, 1};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, grabbed);
    EXPECT_EQ(std::memcmp(grabbed, "\0\0\0\0", 4), 0);
    grabber.afterRender(nullptr);

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), context_.framebuffer());
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Component 1 is green's 1.0, which shows the clear colour changed by beforeRender was put
    // back.
    EXPECT_FLOAT_EQ(clear[1], 1.0f);
    EXPECT_EQ(context_.pixelAt(3, 3), (gx::platform::HeadlessGLContext::Pixel{0, 255, 0, 255}));
    glDeleteTextures(1, &target);
}

// Each value gathered into the configuration must match a direct query of the same context.
TEST_F(GxGLSupportTest, GatheredFactsComeFromTheCurrentContext)
{
    gx::GxConfiguration* configuration = gx::GxConfiguration::sharedConfiguration();
    gx::gatherGPUInfo(configuration);
    EXPECT_STREQ(configuration->getCString("gl.vendor"), reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    EXPECT_STREQ(configuration->getCString("gl.renderer"), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    EXPECT_GT(maxTextureSize, 0);
    EXPECT_EQ(configuration->getMaxTextureSize(), maxTextureSize);
    EXPECT_DOUBLE_EQ(configuration->getNumber("gl.max_texture_size"), maxTextureSize);
    // The texture size is stored as a number, so a string lookup of the same key falls back to the
    // given default.
    EXPECT_EQ(configuration->getCString("gl.max_texture_size", "none"), std::string("none"));
    EXPECT_GT(configuration->getMaxTextureUnits(), 0);
    EXPECT_TRUE(configuration->supportsNPOT());

    // Mesa's extension list decides the rest: each flag is a plain search of the list.
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    EXPECT_EQ(configuration->supportsBGRA8888(), extensions.find("GL_IMG_texture_format_BGRA888") != std::string::npos);
    EXPECT_EQ(configuration->supportsPVRTC(), extensions.find("GL_IMG_texture_compression_pvrtc") != std::string::npos);
    EXPECT_EQ(configuration->getBool("gl.supports_vertex_array_object"),
              extensions.find("vertex_array_object") != std::string::npos);
    EXPECT_EQ(configuration->getBool("gl.supports_discard_framebuffer"),
              extensions.find("GL_EXT_discard_framebuffer") != std::string::npos);
    // Purged at the end so that later tests do not inherit this context's gathered values.
    gx::GxConfiguration::purgeConfiguration();
}

}  // namespace
