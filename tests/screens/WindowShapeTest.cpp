#include "engine/ui/GxControlButton.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXPauseNode.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace screens_test {
namespace {

constexpr int kFirstStage = 101;
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;

struct WindowShape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.name;
}

// A screen in a window of any shape: the whole design, as large as the window allows, centred with
// equal bands on both sides; 3:2 fills the window.
class WindowShapeTest : public LevelScreenFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        surfaceWidth = GetParam().width;
        surfaceHeight = GetParam().height;
    }

    std::string golden(const std::string& screen) const { return "window-" + screen + "-" + GetParam().name; }

    // Where the window shows a design point (points from the bottom left), in the view's points from
    // the top left, as the platform hands touches.
    gx::GxPoint windowPointOf(const gx::GxPoint& designPoint) const {
        const float scale = std::min(surfaceWidth / kDesignWidth, surfaceHeight / kDesignHeight);
        const float bandX = (surfaceWidth - kDesignWidth * scale) / 2;
        const float bandY = (surfaceHeight - kDesignHeight * scale) / 2;
        return gx::GxPoint(bandX + designPoint.x * scale, bandY + (kDesignHeight - designPoint.y) * scale);
    }

    // A finger down and up where the window shows the middle of the node.
    void tapWhereShown(gx::GxNode* node) {
        const gx::GxSize size = node->getContentSize();
        const gx::GxPoint shown = windowPointOf(node->convertToWorldSpace(gx::GxPoint(size.width / 2, size.height / 2)));
        touchView(TouchPhase::began, 1, shown.x, shown.y);
        touchView(TouchPhase::ended, 1, shown.x, shown.y);
    }
};

TEST_P(WindowShapeTest, AMenuShowsWholeInTheMiddle) {
    launchOnWelcome();
    runSeconds(1.0f);
    EXPECT_TRUE(looksLike(golden("menu")));
}

// The counters, the pad and the pause button all show, and a tap where the pause button shows pauses.
TEST_P(WindowShapeTest, AStageShowsWholeInTheMiddleAndTapsLandWhereTheyPoint) {
    launchOnWelcome();
    noxvale::NXLevelLayer* level = enterStage(kFirstStage);
    ASSERT_NE(level, nullptr);
    runSeconds(1.2f);
    EXPECT_TRUE(looksLike(golden("stage")));

    tapWhereShown(level->getButtonPause());
    runFrames(3);
    EXPECT_TRUE(level->getNodePause()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowShape{"tall", 480, 600}, WindowShape{"wide", 720, 320},
                                           WindowShape{"three-two", 720, 480}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace screens_test
