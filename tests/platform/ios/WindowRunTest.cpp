#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDelegate.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScheduler.h"
#include "platform/ios/GxEGLView.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"
#include "screens/NXScene.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace shell::test {
namespace {

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<png_byte> rgb;
};

Picture readPicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        return Picture{};
    }
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

// Pixels whose channels differ by more than `tolerance`.
std::size_t differingPixels(const Picture& a, const Picture& b, int tolerance) {
    std::size_t differing = 0;
    for (std::size_t pixel = 0; pixel + 2 < a.rgb.size() && pixel + 2 < b.rgb.size(); pixel += 3) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(a.rgb[pixel + channel] - b.rgb[pixel + channel]) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// The windowed road (SDL window, its GL ES context, the event pump, reading the window's back
// buffer), run on SDL's offscreen video driver so it needs no display: the game's first screen, the
// picture a headless run draws (the window's buffer rounds a few blended pixels apart by one).
TEST(WindowRun, AWindowedRunDrawsTheFirstScreenAsAHeadlessRunDoes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string base = test_support::scratchFolder() + "WindowRun_" + std::to_string(getpid());
    for (const bool headless : {false, true}) {
        ShellOptions options;
        options.headless = headless;
        options.frames = 30;
        options.timeStep = 1.0 / 60.0;
        options.scale = 2.0f;
        options.screenshotPath = base + (headless ? "_headless.png" : "_window.png");
        ASSERT_EQ(runGame(options), kExitDone) << (headless ? "headless" : "window");
    }
    const Picture window = readPicture(base + "_window.png");
    const Picture headless = readPicture(base + "_headless.png");
    EXPECT_EQ(window.width, 960u);
    EXPECT_EQ(window.height, 640u);
    EXPECT_EQ(headless.rgb.size(), window.rgb.size());
    constexpr int kRounding = 2;
    constexpr std::size_t kPixelsAllowedToDiffer = 100;
    EXPECT_LE(differingPixels(window, headless, kRounding), kPixelsAllowedToDiffer);
    EXPECT_GT(differingPixels(window, Picture{960, 640, std::vector<png_byte>(window.rgb.size())}, 0), 0u)
        << "not black";
    std::remove((base + "_window.png").c_str());
    std::remove((base + "_headless.png").c_str());
}

// What the engine makes of the window after the user resized it and clicked its middle.
struct ResizeSeen {
    gx::GxSize frame;
    gx::ResolutionPolicy policy = gx::kResolutionNotSet;
    gx::GxSize winSize;
    gx::GxPoint click{-1.0f, -1.0f};
};

// Resizes the window from inside a tick, as the user would, then clicks it with the mouse at a
// window point and notes what the engine made of both. It sees every touch first and takes none.
class ResizeProbe : public gx::GxObject, public gx::GxTargetedTouchDelegate {
public:
    static constexpr int kResizeTick = 20;
    static constexpr int kClickTick = 24;
    static constexpr int kLookTick = 28;

    ResizeProbe(int width, int height, int clickX, int clickY, ResizeSeen& seen)
        : width_(width), height_(height), clickX_(clickX), clickY_(clickY), seen_(seen) {}

    void update(float) override {
        ++ticks_;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (ticks_ == kResizeTick) {
            SDL_SetWindowSize(window, width_, height_);
        } else if (ticks_ == kClickTick) {
            for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event click{};
                click.button.type = type;
                click.button.windowID = SDL_GetWindowID(window);
                click.button.button = SDL_BUTTON_LEFT;
                click.button.x = clickX_;
                click.button.y = clickY_;
                SDL_PushEvent(&click);
            }
        } else if (ticks_ == kLookTick) {
            gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
            seen_.frame = view->getFrameSize();
            seen_.policy = view->getResolutionPolicy();
            seen_.winSize = gx::GxDirector::sharedDirector()->getWinSize();
        }
    }
    bool gxTouchBegan(gx::GxTouch* touch, void*) override {
        seen_.click = touch->getLocation();
        return false;
    }

private:
    int width_;
    int height_;
    int clickX_;
    int clickY_;
    int ticks_ = 0;
    ResizeSeen& seen_;
};

class ResizedGame : public GameApplication {
public:
    explicit ResizedGame(ResizeProbe& probe) : probe_(probe) {}
    ~ResizedGame() override {
        gx::GxDirector* director = gx::GxDirector::sharedDirector();
        director->getScheduler()->unscheduleUpdateForTarget(&probe_);
        director->getTouchDispatcher()->removeDelegate(&probe_);
    }
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) {
            return false;
        }
        gx::GxDirector* director = gx::GxDirector::sharedDirector();
        director->getScheduler()->scheduleUpdateForTarget(&probe_, 0, false);
        director->getTouchDispatcher()->addTargetedDelegate(&probe_, INT_MIN, false);
        return true;
    }

private:
    ResizeProbe& probe_;
};

struct ResizeCase {
    const char* name;
    int width;
    int height;
    gx::ResolutionPolicy policy;
};

void PrintTo(const ResizeCase& resize, std::ostream* out) {
    *out << resize.name;
}

class WindowResize : public ::testing::TestWithParam<ResizeCase> {};

// A point of the design, from its top left corner, that the mouse clicks where the window shows it.
constexpr float kClickedDesignX = 120.0f;
constexpr float kClickedDesignY = 80.0f;

// The screens' design stays whole and centred in a resized window: the frame follows the window, the
// design keeps its 480 x 320 points, scaled as far as the window allows, with equal bands on both
// sides, and the mouse lands on the design point the window shows where it clicks.
TEST_P(WindowResize, TheDesignFollowsTheWindowAndTheMouseStillPoints) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ResizeCase& resize = GetParam();
    const float scale = std::min(resize.width / 480.0f, resize.height / 320.0f);
    const float bandX = (resize.width - 480.0f * scale) / 2;
    const float bandY = (resize.height - 320.0f * scale) / 2;
    ResizeSeen seen;
    auto* probe = new ResizeProbe(resize.width, resize.height, static_cast<int>(bandX + kClickedDesignX * scale),
                                  static_cast<int>(bandY + kClickedDesignY * scale), seen);
    ShellOptions options;
    options.frames = ResizeProbe::kLookTick + 2;
    options.timeStep = 1.0 / 60.0;
    ASSERT_EQ(runProgram(options, [probe] { return std::make_unique<ResizedGame>(*probe); }), kExitDone);
    probe->release();

    EXPECT_FLOAT_EQ(seen.frame.width, static_cast<float>(resize.width));
    EXPECT_FLOAT_EQ(seen.frame.height, static_cast<float>(resize.height));
    EXPECT_EQ(seen.policy, resize.policy);
    EXPECT_EQ(seen.policy, noxvale::designResolutionPolicy(seen.frame.width, seen.frame.height));
    EXPECT_FLOAT_EQ(seen.winSize.width, 480.0f);
    EXPECT_FLOAT_EQ(seen.winSize.height, 320.0f);
    // The scene's coordinates start at the bottom left.
    EXPECT_NEAR(seen.click.x, kClickedDesignX, 1.0f);
    EXPECT_NEAR(seen.click.y, 320.0f - kClickedDesignY, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowResize,
                         ::testing::Values(ResizeCase{"Wider", 960, 320, gx::kResolutionShowAll},
                                           ResizeCase{"Narrower", 480, 480, gx::kResolutionShowAll},
                                           ResizeCase{"Larger", 960, 640, gx::kResolutionExactFit}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell::test
