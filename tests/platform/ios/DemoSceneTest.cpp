#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/DemoApplication.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/SdlEvents.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace shell::test {
namespace {

using namespace gx::platform;

// The block's colour when the program starts.
bool isBlockColour(const std::uint8_t* pixel) {
    return pixel[0] > 200 && pixel[1] > 150 && pixel[2] < 100;
}

// Left and right edges of the block on one row of the picture (bottom-up rows as GL reads them).
std::pair<int, int> blockSpan(const std::vector<std::uint8_t>& pixels, int width, int row) {
    int left = -1;
    int right = -1;
    for (int x = 0; x < width; ++x) {
        if (isBlockColour(&pixels[(static_cast<std::size_t>(row) * width + x) * 4])) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return {left, right};
}

// The whole road of a key: the host's key code, the delegate's key map, the pad observers, the demo
// scene's block, the next frames' pixels.
TEST(DemoScene, TheRightArrowMovesTheBlockAndTheMoveStopsWithTheRelease) {
    EAGLView::setUseOffscreenLayers(true);
    gx::GxTime::useManualClock(gx::gxTimeRecord{1000, 0});
    GameBundleRoot bundle;
    AppDelegate delegate([] { return std::make_unique<DemoApplication>(); });
    delegate.applicationDidFinishLaunchingWithOptions();
    HostNotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification);
    HostNotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
    EAGLView* view = delegate.window()->rootViewController()->view();
    ASSERT_NE(view, nullptr);
    gx::GxDirectorCaller* caller = gx::GxDirectorCaller::sharedDirectorCaller();
    const auto runFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(caller->stepFrame());
        }
    };
    // A row through the middle of the block, which stands on the 40-point floor.
    const int row = 40 + 24;
    const int width = view->context()->pixelWidth();

    runFrames(2);
    const auto start = blockSpan(view->context()->readPixels(), width, row);
    ASSERT_GE(start.first, 0);

    delegate.gxKeyUpdate(kKeyCodeRightArrow, true);
    runFrames(30);  // half a second at 180 points per second
    delegate.gxKeyUpdate(kKeyCodeRightArrow, false);
    runFrames(1);
    const auto moved = blockSpan(view->context()->readPixels(), width, row);
    EXPECT_NEAR(moved.first - start.first, 90, 4);

    runFrames(30);
    const auto stopped = blockSpan(view->context()->readPixels(), width, row);
    EXPECT_EQ(stopped.first, moved.first);
    gx::GxTime::useWallClock();
}

}  // namespace
}  // namespace shell::test
