/*
 * Draws colour and gradient layers through a headless GL context and checks pixels of the result.
 * Each test hands a scene-building function to an application whose launch operation builds and
 * runs the first scene, then steps the director caller frame by frame and reads pixels in GL
 * window coordinates within a small rounding tolerance. Tests cover side-by-side and overlapping
 * layers, gradient direction, the global draw counter and a launch that fails.
 */
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxLayerGradient.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace gx::test {
namespace {

// Opaque pixels through Mesa's software renderer: interpolated colours may differ by rounding.
constexpr int kTolerance = 3;

// The first scene comes from the game's launch operation, then the frame driver runs the frames.
class SceneLaunchingApplication : public TestApplication {
public:
    bool applicationDidFinishLaunching() override {
        GxScene* scene = GxScene::create();
        // The scene is filled before it goes to the director, so its layers are there from the
        // first frame.
        buildScene(scene);
        GxDirector::sharedDirector()->runWithScene(scene);
        return true;
    }

    std::function<void(GxScene*)> buildScene;
};

class LayerDrawingTest : public HeadlessDirectorFixture {
protected:
    void runFrames(const std::function<void(GxScene*)>& buildScene, int frames) {
        launcher.buildScene = buildScene;
        // run is expected to return 0 after a successful launch; frames then come only from
        // stepFrame.
        EXPECT_EQ(launcher.run(), 0);
        GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(caller->stepFrame());
        }
    }

    // GL window coordinates: origin at the bottom left.
    void expectPixel(int x, int y, int r, int g, int b) {
        const platform::HeadlessGLContext::Pixel pixel = surface.context().pixelAt(x, y);
        EXPECT_NEAR(pixel[0], r, kTolerance) << "at (" << x << ", " << y << ")";
        EXPECT_NEAR(pixel[1], g, kTolerance) << "at (" << x << ", " << y << ")";
        EXPECT_NEAR(pixel[2], b, kTolerance) << "at (" << x << ", " << y << ")";
    }

    SceneLaunchingApplication launcher;
};

TEST_F(LayerDrawingTest, ColourLayerAndDownwardGradientDrawSideBySide) {
    runFrames(
        [](GxScene* scene) {
            auto* background = new GxLayerColor();
            background->initWithColor(gxColor4B{0, 255, 0, 255});
            scene->addChild(background);
            background->release();

            auto* gradient = new GxLayerGradient();
            gradient->initWithColor(gxColor4B{255, 0, 0, 255}, gxColor4B{0, 0, 255, 255});
            gradient->setContentSize(GxSize(240, 320));
            gradient->setPosition(GxPoint(240, 0));
            scene->addChild(gradient);
            gradient->release();
        },
        3);
    EXPECT_EQ(surface.getSwapCount(), 3);

    // The green background fills the left half, since the gradient covers x from 240 to 480.
    expectPixel(10, 10, 0, 255, 0);
    expectPixel(200, 300, 0, 255, 0);
    // The start colour (red) at the top, the end colour (blue) at the bottom, linear between.
    for (int y : {2, 80, 160, 240, 317}) {
        // Pixels are read at their centres, half a pixel in: at y = 160 the weight is 160.5/320 ≈
        // 0.502, giving red 128 and blue 127.
        const float startWeight = (y + 0.5f) / 320.0f;
        const int red = static_cast<int>(std::lround(255 * startWeight));
        expectPixel(360, y, red, 0, 255 - red);
    }
}

TEST_F(LayerDrawingTest, RightwardGradientRunsFromLeftToRight) {
    runFrames(
        [](GxScene* scene) {
            auto* gradient = new GxLayerGradient();
            gradient->initWithColor(gxColor4B{255, 0, 0, 255}, gxColor4B{0, 0, 255, 255}, GxPoint(1, 0));
            scene->addChild(gradient);
            gradient->release();
        },
        2);
    for (int x : {3, 120, 240, 360, 476}) {
        // The start colour is on the left: at x = 3 the weight is 1 − 3.5/480 ≈ 0.993, so red 253
        // and blue 2.
        const float startWeight = 1.0f - (x + 0.5f) / 480.0f;
        const int red = static_cast<int>(std::lround(255 * startWeight));
        expectPixel(x, 160, red, 0, 255 - red);
    }
}

TEST_F(LayerDrawingTest, TranslucentColourLayerBlendsOverTheOneBelow) {
    runFrames(
        [](GxScene* scene) {
            auto* below = new GxLayerColor();
            below->initWithColor(gxColor4B{255, 0, 0, 255});
            scene->addChild(below);
            below->release();

            auto* above = new GxLayerColor();
            above->initWithColor(gxColor4B{0, 0, 255, 128});
            scene->addChild(above);
            above->release();
        },
        1);
    // Straight alpha blending of blue at 128/255 over red gives red 255 × 127/255 = 127 and blue
    // 255 × 128/255 = 128.
    expectPixel(240, 160, 127, 0, 128);
}

TEST_F(LayerDrawingTest, EachLayerDrawAddsOneToTheDrawCounter) {
    gxDrawCount = 0;
    runFrames(
        [](GxScene* scene) {
            scene->addChild(GxLayerColor::create());
            scene->addChild(GxLayerGradient::create());
        },
        2);
    // Two layers over two frames give four draws.
    EXPECT_EQ(gxDrawCount, 4u);
}

TEST_F(LayerDrawingTest, FailedLaunchStartsNoFrames) {
    TestApplication failing;
    failing.launchSucceeds = false;
    // Destroying the caller first gives this launch a fresh one, so the checks below see only what
    // the failed launch did.
    GxDirectorCaller::destroy();
    // run still returns 0 when the launch operation reports failure.
    EXPECT_EQ(failing.run(), 0);
    EXPECT_FALSE(GxDirectorCaller::sharedDirectorCaller()->isScheduled());
    EXPECT_FALSE(GxDirectorCaller::sharedDirectorCaller()->stepFrame());
    EXPECT_EQ(surface.getSwapCount(), 0);
}

}  // namespace
}  // namespace gx::test
