/*
 * Checks that a touch's location is its view point turned into scene coordinates by the shared
 * headless director, whose 480 by 320 window flips the y axis.
 */
#include "engine/input/GxTouch.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

namespace gx::test {
namespace {

using HeadlessDirectorTest = HeadlessDirectorFixture;

TEST_F(HeadlessDirectorTest, TouchLocationIsTheViewPointInSceneCoordinates) {
    director->setProjection(kGxDirectorProjection2D);
    GxTouch touch;
    touch.setTouchInfo(0, 0.0f, 0.0f);
    EXPECT_TRUE(touch.getLocation().equals(GxPoint(0, 320)));

    // Under the 2D projection only y flips: 320 minus 80 gives 240, while x stays 120.
    touch.setTouchInfo(0, 120.0f, 80.0f);
    const GxPoint location = touch.getLocation();
    EXPECT_NEAR(location.x, 120.0f, 0.001f);
    EXPECT_NEAR(location.y, 240.0f, 0.001f);
}

TEST_F(HeadlessDirectorTest, TouchLocationUnderTheDefaultProjection) {
    GxTouch touch;
    touch.setTouchInfo(0, 0.0f, 0.0f);
    const GxPoint location = touch.getLocation();
    // The default 3D camera maps the corner within half a point.
    EXPECT_NEAR(location.x, 0.0f, 0.5f);
    EXPECT_NEAR(location.y, 320.0f, 0.5f);
}

}  // namespace
}  // namespace gx::test
