#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxScheduler.h"
#include "platform/ios/GxEGLView.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/ResourceFailureWatch.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"
#include "platform/ios/StartupChecks.h"
#include "platform/linux/Excerpt.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXStoryLayer.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UnusualText.h"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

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

// What the command line names, and the files a document names, are quoted in the program's lines with
// every control byte escaped and at most an excerpt of a long text: a word by its start, a path by its
// end, which names the file.
TEST(Shell, WhatTheRunIsGivenIsQuotedEscapedAndShort) {
    struct Place {
        const char* name;
        // The line for a text; {T} stands for the text where the line names it.
        std::function<std::string(const std::string& text)> line;
        std::string named;
    };
    const auto commandLineError = [](std::vector<const char*> arguments) {
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error));
        return error;
    };
    const Place places[] = {
        {"unknown option", [&](const std::string& text) { return commandLineError({("--x" + text).c_str()}); },
         "unknown option '--x{T}"},
        {"option value",
         [&](const std::string& text) {
             return commandLineError({"--idiom", ("phone" + text).c_str()});
         },
         "bad value 'phone{T}"},
        {"resource folder",
         [](const std::string& text) {
             std::string absolute;
             std::string error;
             EXPECT_FALSE(resolveResourceFolder("missing" + text, absolute, error));
             return error;
         },
         "{T} does not exist"},
        {"input script",
         [](const std::string& text) {
             InputScript script;
             std::string error;
             EXPECT_FALSE(InputScript::load("missing" + text + ".input", script, error));
             return error;
         },
         "{T}.input is not a readable file"},
        {"file a document names",
         [](const std::string& text) {
             return resourceFailureLine({"UI/scene" + text + ".gui", "is missing"}, "/resources" + text);
         },
         "{T}.gui in the resource folder "},
    };
    constexpr std::size_t kShortLine = 320;
    for (const Place& place : places) {
        for (const test_support::UnusualText& text : {test_support::kEscapeSequence, test_support::kBell,
                                                      test_support::kCarriageReturn, test_support::kLongText}) {
            SCOPED_TRACE(std::string(place.name) + ", " + text.name);
            const std::string line = place.line(text.text);
            std::string named = place.named;
            named.replace(named.find("{T}"), 3, text.shown);
            EXPECT_NE(line.find(named), std::string::npos) << line.substr(0, kShortLine);
            EXPECT_LE(line.size(), kShortLine) << line.substr(0, kShortLine);
            EXPECT_EQ(test_support::controlBytesIn(line), "") << line.substr(0, kShortLine);
        }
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
        EXPECT_EQ(runGame(options), kExitNoWindow);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        EXPECT_NE(message.find("run with --headless"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

// Records the time of every frame it is ticked, shows the tick's number in the red of its layer
// and, when asked, ends the director from inside a tick, as the game's quit does.
class FrameProbe : public gx::GxObject {
public:
    explicit FrameProbe(std::size_t endingTick) : endingTick_(endingTick) {}
    void update(float delta) override {
        deltas.push_back(delta);
        if (layer != nullptr) {
            layer->setColor(gx::gxColor3B{static_cast<std::uint8_t>(redOfTick(deltas.size())), 0, 0});
        }
        if (deltas.size() == endingTick_) {
            gx::GxDirector::sharedDirector()->end();
        }
    }
    static int redOfTick(std::size_t tick) { return static_cast<int>(20 * tick); }

    std::vector<float> deltas;
    gx::GxLayerColor* layer = nullptr;

private:
    std::size_t endingTick_;
};

class ProbedApplication : public gx::GxApplication {
public:
    explicit ProbedApplication(FrameProbe& probe) : probe_(probe) {}
    ~ProbedApplication() override {
        gx::GxDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&probe_);
        probe_.layer = nullptr;
    }
    bool applicationDidFinishLaunching() override {
        gx::GxDirector* director = gx::GxDirector::sharedDirector();
        gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        gx::GxScene* scene = gx::GxScene::create();
        probe_.layer = new gx::GxLayerColor();
        probe_.layer->initWithColor(gx::gxColor4B{0, 0, 0, 255});
        scene->addChild(probe_.layer);
        probe_.layer->release();
        director->runWithScene(scene);
        director->getScheduler()->scheduleUpdateForTarget(&probe_, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    FrameProbe& probe_;
};

// The red of the picture's first pixel; -1 when the file cannot be read.
int redOfPicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return -1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return -1;
    }
    return pixels[0];
}

// The program's own frames, stepped headless or paced in a window.
class ShellFrameLoop : public ::testing::TestWithParam<bool> {
protected:
    // The frame times the probe saw in the run; its exit status in `status`.
    std::vector<float> run(ShellOptions options, std::size_t endingTick, int& status) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        options.headless = GetParam();
        FrameProbe* probe = new FrameProbe(endingTick);
        status = runProgram(options, [probe] { return std::make_unique<ProbedApplication>(*probe); });
        const std::vector<float> deltas = probe->deltas;
        probe->release();
        return deltas;
    }
    std::vector<float> run(long frames, std::optional<double> timeStep, std::size_t endingTick) {
        ShellOptions options;
        options.frames = frames;
        options.timeStep = timeStep;
        int status = -1;
        std::vector<float> deltas = run(options, endingTick, status);
        EXPECT_EQ(status, kExitDone);
        return deltas;
    }
};

// When the engine ends the frame driver inside a tick, the run stops there and ends cleanly. The GL
// view's first layout draws once before the first frame.
TEST_P(ShellFrameLoop, EndingTheDriverInsideATickStopsTheRun) {
    EXPECT_EQ(run(10, std::nullopt, 3).size(), 3u);
}

// With a fixed time step the engine's clock moves by exactly that step every frame, whatever the
// wall clock does. The GL view's first layout draws once before the first frame, in no time.
TEST_P(ShellFrameLoop, TheFixedTimeStepIsEveryFramesTime) {
    EXPECT_THAT(run(4, 0.05, 0),
                ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.0f, 0.05f, 0.05f, 0.05f, 0.05f}));
}

// A run the game ends itself (its quit) leaves nothing to draw afterwards: the last picture is the
// frame in which the game ended the run; one asked of a later frame is not taken, and the run says so.
TEST_P(ShellFrameLoop, WhenTheGameEndsTheRunTheLastPictureIsItsEndingFrame) {
    constexpr std::size_t kEndingTick = 4;
    struct Case {
        const char* name;
        std::optional<long> screenshotFrame;
        int status;
        int red;
        const char* message;
    };
    // Frame N is the probe's tick N + 1: the layout's draw before the first frame ticks it too.
    const Case cases[] = {
        {"last frame", std::nullopt, kExitDone, FrameProbe::redOfTick(kEndingTick), ""},
        {"chosen frame before the end", 2, kExitDone, FrameProbe::redOfTick(3), ""},
        {"chosen frame after the end", 8, kExitFailed, -1, "was not taken: the run ended after frame 3\n"},
    };
    for (const Case& c : cases) {
        const std::string path = test_support::scratchFolder() + "ShellFrameLoop_" + std::to_string(getpid()) + ".png";
        std::remove(path.c_str());
        ShellOptions options;
        options.frames = 10;
        options.timeStep = 1.0 / 60.0;
        options.screenshotPath = path;
        options.screenshotFrame = c.screenshotFrame;
        int status = -1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(options, kEndingTick, status).size(), kEndingTick) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.name << ": " << log;
        EXPECT_EQ(redOfPicture(path), c.red) << c.name;
        if (c.message[0] != '\0') {
            EXPECT_EQ(log, "oruk: the screenshot " + gx::platform::pathExcerpt(path) + " of frame 8 " + c.message)
                << c.name;
        }
        std::remove(path.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(SteppedAndPaced, ShellFrameLoop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "Windowed"; });

// On a desktop (no device model) the game opens on the display-quality choice; on a device whose model
// is known, on the story.
TEST(Shell, TheGameOpensOnTheFirstScreenOfItsDevice) {
    struct Case {
        const char* model;
        bool story;
    };
    const Case cases[] = {{nullptr, false}, {"iPhone7,2", true}, {"iPad2,5", true}};
    for (const Case& c : cases) {
        ShellOptions options;
        options.headless = true;
        options.frames = 30;
        if (c.model != nullptr) {
            options.model = c.model;
        }
        bool display = false;
        bool story = false;
        EXPECT_EQ(runGame(options,
                          [&] {
                              display = runningLayer<noxvale::NXDisplayLayer>() != nullptr;
                              story = runningLayer<noxvale::NXStoryLayer>() != nullptr;
                          }),
                  kExitDone);
        const char* model = c.model != nullptr ? c.model : "no model";
        EXPECT_EQ(story, c.story) << model;
        EXPECT_EQ(display, !c.story) << model;
    }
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
        EXPECT_EQ(runGame(options), kExitDone);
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
        const int status = runGame(options);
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
