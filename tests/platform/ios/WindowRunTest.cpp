#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace shell::test {
namespace {

// The windowed road (SDL window, its GL ES context, the event pump, reading the window's back
// buffer), run on SDL's offscreen video driver so it needs no display.
TEST(WindowRun, AWindowedRunOnTheOffscreenDriverWritesItsLastFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string path = ::testing::TempDir() + "WindowRun_AWindowedRunOnTheOffscreenDriverWritesItsLastFrame.png";
    std::remove(path.c_str());
    ShellOptions options;
    options.frames = 3;
    options.timeStep = 1.0 / 60.0;
    options.scale = 2.0f;
    options.screenshotPath = path;
    ASSERT_EQ(runDemo(options), 0);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, 960u);
    EXPECT_EQ(image.height, 640u);
    // The bottom row is the floor.
    const png_byte* floor = &pixels[(static_cast<std::size_t>(image.height) - 1) * image.width * 3];
    EXPECT_EQ(floor[0], 70);
    EXPECT_EQ(floor[1], 50);
    EXPECT_EQ(floor[2], 40);
}

}  // namespace
}  // namespace shell::test
