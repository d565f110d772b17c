#include "platform/linux/HeadlessGLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace {

using gx::platform::HeadlessGLContext;
using gx::platform::HeadlessGLDriverLoad;

TEST(HeadlessGLContext, ClearsAndReadsBackWithoutADisplay)
{
    HeadlessGLContext context;
    ASSERT_TRUE(context.create(64, 32));
    EXPECT_EQ(context.width(), 64);
    EXPECT_EQ(context.height(), 32);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A scissored clear marks the bottom-left corner, proving the read-back's row order.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 2);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_EQ(context.pixelAt(0, 0), (HeadlessGLContext::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(context.pixelAt(4, 0), (HeadlessGLContext::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(context.pixelAt(63, 31), (HeadlessGLContext::Pixel{255, 0, 0, 255}));

    const std::vector<std::uint8_t> pixels = context.readPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(pixels[2], 255);  // first row is the bottom one
    EXPECT_EQ(pixels[(1 * 64 + 3) * 4 + 2], 255);
    EXPECT_EQ(pixels[(2 * 64 + 0) * 4 + 0], 255);
}

TEST(HeadlessGLContext, RefusesAnEmptySize)
{
    HeadlessGLContext context;
    EXPECT_FALSE(context.create(0, 10));
    EXPECT_FALSE(context.isValid());
}

TEST(HeadlessGLContext, SecondContextLeavesTheFirstUsable)
{
    HeadlessGLContext first;
    ASSERT_TRUE(first.create(8, 8));
    {
        HeadlessGLContext second;
        ASSERT_TRUE(second.create(4, 4));
    }
    ASSERT_TRUE(first.makeCurrent());
    glBindFramebuffer(GL_FRAMEBUFFER, first.framebuffer());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(first.pixelAt(7, 7), (HeadlessGLContext::Pixel{0, 255, 0, 255}));
}

// A start loads the driver on its own thread and makes its context meanwhile: the context waits for
// the load and draws; contexts made after the load ended draw as well.
TEST(HeadlessGLContext, ContextsMadeWhileOrAfterTheDriverLoadsDraw)
{
    HeadlessGLContext during;
    {
        HeadlessGLDriverLoad load;
        ASSERT_TRUE(during.create(4, 4));
    }
    HeadlessGLContext after;
    ASSERT_TRUE(after.create(4, 4));
    for (const HeadlessGLContext* context : {&during, &after}) {
        ASSERT_TRUE(context->makeCurrent());
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(context->pixelAt(3, 3), (HeadlessGLContext::Pixel{0, 0, 255, 255}));
    }
}

}  // namespace
