#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxScheduler.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"
#include "platform/ios/StartupChecks.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell::test {
namespace {

bool parse(std::vector<const char*> arguments, ShellOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "oruk");
    return parseShellOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(ShellOptions, TheCommandLineIsReadInBothForms) {
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "30", "--screenshot=shot.png", "--time-step", "0.02", "--size",
                       "568x320", "--scale=3", "--idiom", "tablet", "--orientation", "landscape-left", "--language",
                       "pt-BR", "--model", "iPad8,1", "--resources", "/data", "--input=press.input"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(options.timeStep.value_or(0), 0.02);
    EXPECT_EQ(options.screenWidth, 568);
    EXPECT_EQ(options.screenHeight, 320);
    EXPECT_FLOAT_EQ(options.scale.value_or(0), 3.0f);
    EXPECT_EQ(options.resources, "/data");
    EXPECT_EQ(options.inputPath, "press.input");

    gx::platform::DeviceFacts facts;
    facts.preferredLanguages = {"en"};
    applyDeviceOptions(options, facts);
    EXPECT_EQ(facts.idiom, gx::platform::kIdiomTablet);
    EXPECT_EQ(facts.statusBarOrientation, gx::platform::kOrientationLandscapeLeft);
    EXPECT_EQ(facts.preferredLanguages, (std::vector<std::string>{"pt-BR", "en"}));
    EXPECT_EQ(facts.modelName, "iPad8,1");
    EXPECT_EQ(facts.screenWidth, 568);
}

class IdiomProbeApplication : public gx::GxApplication {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(Shell, TheEngineLearnsTheDeviceKindFromTheCommandLine) {
    struct Case {
        std::vector<const char*> arguments;
        int platformCode;  // 4 phone, 5 tablet
    };
    const Case cases[] = {{{}, 4}, {{"--idiom", "tablet"}, 5}, {{"--idiom", "phone"}, 4}};
    IdiomProbeApplication application;
    for (const Case& c : cases) {
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.arguments, options, error)) << error;
        gx::platform::DeviceFacts facts;
        applyDeviceOptions(options, facts);
        tellEngineScreenTraits(facts);
        EXPECT_EQ(static_cast<int>(application.getTargetPlatform()), c.platformCode)
            << (c.arguments.empty() ? "no idiom" : c.arguments[1]);
    }
}

TEST(ShellOptions, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> cases = {
        {"--fullscreen"}, {"--frames"}, {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "12abc"},
        {"--frames", "99999999999999999999"}, {"--time-step", "nan"}, {"--time-step", "0"}, {"--scale", "0"},
        {"--scale", "inf"}, {"--size", "480"}, {"--size", "0x320"}, {"--idiom", "watch"},
        {"--orientation", "sideways"}, {"--screenshot="}, {"--input="}, {"--input"}, {"--language", ""}, {"stray"},
    };
    for (const auto& arguments : cases) {
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

// Without a display server to answer, the program says so in one line, suggests --headless and
// ends with the status that lets scripts fall back to a headless run.
TEST(Shell, WithoutAWindowTheProgramSaysSoAndSuggestsHeadless) {
    struct Case {
        const char* display;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "oruk: no display to open a window on"},
        // A display nobody serves: SDL must not fall back to a driver without a visible window.
        {":4711", "oruk: no display server answers at DISPLAY=:4711"},
    };
    for (const Case& c : cases) {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (c.display) {
            setenv("DISPLAY", c.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        ShellOptions options;
        options.frames = 1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runDemo(options), kExitNoWindow);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        EXPECT_NE(message.find("run with --headless"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

// Records the time of every frame it is ticked and, when asked, ends the GL view, which destroys the
// frame driver, from inside a tick.
class FrameProbe : public gx::GxObject {
public:
    explicit FrameProbe(std::size_t endingTick) : endingTick_(endingTick) {}
    void update(float delta) override {
        deltas.push_back(delta);
        if (deltas.size() == endingTick_) {
            gx::GxEGLView::sharedOpenGLView()->end();
        }
    }
    std::vector<float> deltas;

private:
    std::size_t endingTick_;
};

class ProbedApplication : public gx::GxApplication {
public:
    explicit ProbedApplication(FrameProbe& probe) : probe_(probe) {}
    ~ProbedApplication() override {
        gx::GxDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&probe_);
    }
    bool applicationDidFinishLaunching() override {
        gx::GxDirector* director = gx::GxDirector::sharedDirector();
        gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        director->runWithScene(gx::GxScene::create());
        director->getScheduler()->scheduleUpdateForTarget(&probe_, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    FrameProbe& probe_;
};

// The program's own frames, stepped headless or paced in a window.
class ShellFrameLoop : public ::testing::TestWithParam<bool> {
protected:
    // The frame times the probe saw in a run of `frames` frames.
    std::vector<float> run(long frames, std::optional<double> timeStep, std::size_t endingTick) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ShellOptions options;
        options.headless = GetParam();
        options.frames = frames;
        options.timeStep = timeStep;
        FrameProbe* probe = new FrameProbe(endingTick);
        EXPECT_EQ(runProgram(options, [probe] { return std::make_unique<ProbedApplication>(*probe); }), 0);
        const std::vector<float> deltas = probe->deltas;
        probe->release();
        return deltas;
    }
};

// When the engine ends the frame driver inside a tick, the run stops there and ends cleanly.
TEST_P(ShellFrameLoop, EndingTheDriverInsideATickStopsTheRun) {
    EXPECT_EQ(run(10, std::nullopt, 3).size(), 3u);
}

// With a fixed time step the engine's clock moves by exactly that step every frame, whatever the
// wall clock does. The GL view's first layout draws once before the first frame, in no time.
TEST_P(ShellFrameLoop, TheFixedTimeStepIsEveryFramesTime) {
    EXPECT_THAT(run(4, 0.05, 0),
                ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.0f, 0.05f, 0.05f, 0.05f, 0.05f}));
}

INSTANTIATE_TEST_SUITE_P(SteppedAndPaced, ShellFrameLoop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "Windowed"; });

TEST(Shell, AHeadlessRunWritesTheDemoSceneToAPng) {
    const std::string path = ::testing::TempDir() + "Shell_AHeadlessRunWritesTheDemoSceneToAPng.png";
    std::remove(path.c_str());
    ShellOptions options;
    options.headless = true;
    options.frames = 10;
    options.screenshotPath = path;
    ASSERT_EQ(runDemo(options), 0);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    ASSERT_EQ(image.width, 480u);
    ASSERT_EQ(image.height, 320u);
    const auto pixel = [&](int x, int y) {
        const png_byte* at = &pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3];
        return std::vector<int>{at[0], at[1], at[2]};
    };
    // Rows top first: the sky's top colour, the block above the floor in the middle, the floor.
    const auto sky = pixel(10, 2);
    EXPECT_LT(sky[0], 60);
    EXPECT_GT(sky[2], 120);
    const auto block = pixel(240, 320 - 40 - 24);
    EXPECT_GT(block[0], 200);
    EXPECT_GT(block[1], 150);
    EXPECT_LT(block[2], 100);
    const auto floor = pixel(10, 315);
    EXPECT_EQ(floor, (std::vector<int>{70, 50, 40}));
}

// The GL surface's debug lines (its size, its release with its address) stay out of a normal run;
// GX_DEBUG_LOG=1 asks for them.
TEST(Shell, TheSurfacesDebugLinesShowOnlyWhenAskedFor) {
    struct Case {
        const char* setting;
        bool shown;
    };
    const Case cases[] = {{nullptr, false}, {"1", true}};
    for (const Case& c : cases) {
        if (c.setting) {
            setenv("GX_DEBUG_LOG", c.setting, 1);
        }
        ShellOptions options;
        options.headless = true;
        options.frames = 2;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runDemo(options), kExitDone);
        const std::string log = testing::internal::GetCapturedStderr();
        unsetenv("GX_DEBUG_LOG");
        EXPECT_EQ(log.find("gx: surface size: 480x320") != std::string::npos, c.shown) << log;
        EXPECT_EQ(log.find("gx: deallocing <GxES2Renderer = ") != std::string::npos, c.shown) << log;
    }
}

// A screen whose pixels (size times scale) exceed what the GL can draw into is refused before the
// surface is made, naming the sizes, with the command line's status; one that just fits runs.
TEST(Shell, AScreenLargerThanTheGLSurfaceIsRefusedWithOneLine) {
    const int largestSide = largestSurfaceSide();
    ASSERT_GT(largestSide, 0);
    const int fittingWidth = largestSide / 2;
    for (const int width : {fittingWidth, fittingWidth + 1}) {
        ShellOptions options;
        options.headless = true;
        options.frames = 1;
        options.screenWidth = width;
        options.screenHeight = 100;
        options.scale = 2.0f;
        testing::internal::CaptureStderr();
        const int status = runDemo(options);
        const std::string log = testing::internal::GetCapturedStderr();
        if (width == fittingWidth) {
            EXPECT_EQ(status, kExitDone) << log;
            continue;
        }
        EXPECT_EQ(status, kExitBadInput);
        const std::string expected = "oruk: the screen of " + std::to_string(width) +
                                     "x100 points at scale 2 (--size, --scale) needs " + std::to_string(2 * width) +
                                     "x200 pixels, more than the GL's drawing surface holds (at most " +
                                     std::to_string(largestSide) + " pixels a side)\n";
        EXPECT_EQ(log, expected);
    }
}

}  // namespace
}  // namespace shell::test
