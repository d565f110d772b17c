/*
 * Draws a bitmap-font label and a system-font label through a running headless director and checks
 * the frame's pixels and draw-call count. The bitmap font is first written from a TrueType file
 * into a scratch folder by the font writer tool, then loaded like any other font file. Each test
 * gets a 2D projection, its own folder and a running scene; TearDown drops cached font
 * configurations and deletes the folder.
 */
#include "engine/content/GxBMFontConfiguration.h"
#include "engine/content/GxLabelBMFont.h"
#include "engine/content/GxLabelTTF.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace gx::test {
namespace {

// Pixels with any colour in the rectangle [x0, x1) x [y0, y1) of the surface.
int litPixels(const platform::HeadlessGLContext& context, int x0, int y0, int x1, int y1)
{
    // Counts a pixel when any of its red, green and blue is non-zero; alpha is ignored.
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto pixel = context.pixelAt(x, y);
            lit += pixel[0] + pixel[1] + pixel[2] != 0 ? 1 : 0;
        }
    }
    return lit;
}

class LabelDrawingTest : public HeadlessDirectorFixture {
protected:
    void SetUp() override
    {
        HeadlessDirectorFixture::SetUp();
        director->setProjection(kGxDirectorProjection2D);
        // The process id keeps the folder apart from other test processes that run at the same
        // time.
        folder_ = test_support::scratchFolder() + "gx_label_drawing_" + std::to_string(getpid());
        std::filesystem::create_directories(folder_);
        scene_ = GxScene::create();
        // The scene runs from SetUp, so the labels added later are drawn on the next tick.
        director->runWithScene(scene_);
    }

    void TearDown() override
    {
        FNTConfigRemoveCache();
        HeadlessDirectorFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
    GxScene* scene_ = nullptr;
};

TEST_F(LabelDrawingTest, WrittenBitmapFontAndOutlineTextDrawOneCallEach)
{
    bmfontwriter::FontRequest request;
    request.fontPath = std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/DejaVuSans.ttf";
    request.pixelSize = 32;
    request.characters = "AVW";
    std::string error;
    const std::string fontPath = folder_ + "/title.fnt";
    // The writer reports why it failed through error, which is printed with the failed assertion.
    ASSERT_TRUE(bmfontwriter::writeBitmapFont(request, fontPath, error)) << error;

    GxLabelBMFont* bitmapLabel = GxLabelBMFont::create("WAVW", fontPath.c_str());
    ASSERT_NE(bitmapLabel, nullptr);
    bitmapLabel->setPosition(GxPoint(120, 240));
    scene_->addChild(bitmapLabel);
    GxLabelTTF* textLabel = GxLabelTTF::create("WAVW", "DejaVu Sans", 32);
    ASSERT_NE(textLabel, nullptr);
    textLabel->setPosition(GxPoint(120, 80));
    scene_->addChild(textLabel);

    // The counter is zeroed just before the frame, so it holds only this frame's draws.
    gxDrawCount = 0;
    tick();
    // All the bitmap label's glyphs go out in one batched call, and the system-font label in
    // another.
    EXPECT_EQ(gxDrawCount, 2u);
    // Both texts show within their boxes, and nothing is drawn beside them.
    EXPECT_GT(litPixels(surface.context(), 40, 200, 200, 280), 100);
    EXPECT_GT(litPixels(surface.context(), 40, 40, 200, 120), 100);
    EXPECT_EQ(litPixels(surface.context(), 300, 0, 480, 320), 0);
}

}  // namespace
}  // namespace gx::test
