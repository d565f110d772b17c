/*
 * Tests the shared level settings object through table-driven gtest suites. The tables cover which
 * image names count as high resolution and so get doubled rectangles and sizes, how level points
 * become node points with y flipped against the window height, and how scale points follow the
 * convert ratio. Further tests cover where image paths resolve and how main layers are added and
 * removed. Each test first opens a headless window of the size under test, and the fixture resets
 * the singleton's fields at the same time, because the shared instance keeps them from one test to
 * the next. Every table row carries a name that becomes both the test name and the printed
 * parameter.
 */
#include "levels/LVSettings.h"

#include "engine/core/GxFileUtils.h"
#include "engine/scene/GxLayer.h"
#include "tests/levels/FixtureDirectory.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using gx::GxPoint;
using gx::GxRect;
using gx::GxSize;

// The tablet size is exactly 1024 × 768: one row expects no doubling at 1024 × 767 with the same
// device code, so both sides matter.
const GxSize kPhone{480, 320};
const GxSize kTablet{1024, 768};

class LevelSettingsTest : public ::testing::Test {
protected:
    void openWindow(const GxSize& size) {
        ASSERT_TRUE(window.open(size));
        // Because the instance is shared, every field a test reads is set here. A ratio of (1, 1)
        // makes the transforms leave points unscaled, and device code 0 never doubles, so a test
        // only sees the effects it sets itself.
        settings = LVSettings::sharedInstance();
        settings->setConvertRatio(GxPoint(1, 1));
        settings->deviceCode = 0;
        settings->hdSuffix = "-hd";
        settings->hd2Suffix = "-ipadhd";
    }

    levelkit::HeadlessLevelWindow window;
    LVSettings* settings = nullptr;
};

struct HighResolutionCase {
    const char* name;
    GxSize window;
    int deviceCode;
    const char* hdSuffix;
    const char* hd2Suffix;
    const char* imageFile;
    bool highResolution;
};

// Gives gtest the row name to print in failure messages, instead of a dump of the struct's bytes.
void PrintTo(const HighResolutionCase& rule, std::ostream* out) {
    *out << rule.name;
}

class HighResolutionRules : public LevelSettingsTest, public ::testing::WithParamInterface<HighResolutionCase> {};

// The flag from isHDImage must match the row, and both transforms must scale by 2 exactly when it
// is true. For example, hero-hd.png on device 2 turns (1, 2, 3, 4) into (2, 4, 6, 8) and (5, 6)
// into (10, 12), while hero.png leaves them as they are.
TEST_P(HighResolutionRules, DoubleRectanglesAndSizesOnlyForHighResolutionImages) {
    const HighResolutionCase& rule = GetParam();
    openWindow(rule.window);
    settings->deviceCode = rule.deviceCode;
    settings->hdSuffix = rule.hdSuffix;
    settings->hd2Suffix = rule.hd2Suffix;

    EXPECT_EQ(settings->isHDImage(rule.imageFile), rule.highResolution);
    const float factor = rule.highResolution ? 2.0f : 1.0f;
    const GxRect rect = settings->transformedTextureRect(GxRect(1, 2, 3, 4), rule.imageFile);
    EXPECT_TRUE(rect.equals(GxRect(1 * factor, 2 * factor, 3 * factor, 4 * factor)));
    const GxSize size = settings->transformedSize(GxSize(5, 6), rule.imageFile);
    EXPECT_TRUE(size.equals(GxSize(5 * factor, 6 * factor)));
}

// Read across the rows: on device 2 a name ending in either suffix doubles, and an empty suffix
// matches any name. Devices 0, 1 and 3 never double, while -1 and 7 behave like 2. A 1024 × 768
// window doubles even an unsuffixed name.
INSTANTIATE_TEST_SUITE_P(
    LVSettings, HighResolutionRules,
    ::testing::Values(
        HighResolutionCase{"NameWithFirstSuffix", kPhone, 2, "-hd", "-ipadhd", "hero-hd.png", true},
        HighResolutionCase{"NameWithSecondSuffix", kPhone, 2, "-hd", "-ipadhd", "hero-ipadhd.png", true},
        HighResolutionCase{"NameWithoutSuffix", kPhone, 2, "-hd", "-ipadhd", "hero.png", false},
        HighResolutionCase{"EmptyFirstSuffixMatchesEveryName", kPhone, 2, "", "-ipadhd", "hero.png", true},
        HighResolutionCase{"EmptySecondSuffixMatchesEveryName", kPhone, 2, "-hd", "", "hero.png", true},
        HighResolutionCase{"DeviceZeroNeverDoubles", kPhone, 0, "-hd", "-ipadhd", "hero-hd.png", false},
        HighResolutionCase{"DeviceOneNeverDoubles", kPhone, 1, "", "", "hero-hd.png", false},
        HighResolutionCase{"DeviceThreeNeverDoubles", kTablet, 3, "-hd", "-ipadhd", "hero-hd.png", false},
        HighResolutionCase{"DeviceMinusOneActsAsTwo", kPhone, -1, "-hd", "-ipadhd", "hero-hd.png", true},
        HighResolutionCase{"DeviceMinusOneWithoutSuffix", kPhone, -1, "-hd", "-ipadhd", "hero.png", false},
        HighResolutionCase{"DeviceOutsideRangeActsAsTwo", kPhone, 7, "-hd", "-ipadhd", "hero-hd.png", true},
        HighResolutionCase{"TabletWindowDoublesEveryName", kTablet, 2, "-hd", "-ipadhd", "hero.png", true},
        HighResolutionCase{"TabletNeedsBothSidesOf768", GxSize(1024, 767), 2, "-hd", "-ipadhd", "hero.png", false}),
    [](const ::testing::TestParamInfo<HighResolutionCase>& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    GxSize window;
    int deviceCode;
    GxPoint convertRatio;
    GxPoint input;
    GxPoint expected;
};

void PrintTo(const PointCase& point, std::ostream* out) {
    *out << point.name;
}

class LevelPointsToNodePoints : public LevelSettingsTest, public ::testing::WithParamInterface<PointCase> {};

// The expected points are x times the ratio, and window height minus y times the ratio.
// PhoneUnscaled gives 320 − 3.9 = 316.1. On the tablet, 100 × 2 = 200 and 768 − 50 × 2.4 = 648.
// The level origin lands on (0, 320).
TEST_P(LevelPointsToNodePoints, FlipYAgainstTheWindowHeight) {
    const PointCase& point = GetParam();
    openWindow(point.window);
    settings->deviceCode = point.deviceCode;
    settings->setConvertRatio(point.convertRatio);
    const GxPoint transformed = settings->transformedPointToGx(point.input);
    EXPECT_FLOAT_EQ(transformed.x, point.expected.x);
    EXPECT_FLOAT_EQ(transformed.y, point.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    LVSettings, LevelPointsToNodePoints,
    ::testing::Values(
        PointCase{"PhoneUnscaled", kPhone, 0, GxPoint(1, 1), GxPoint(10.7f, 3.9f), GxPoint(10.7f, 316.1f)},
        PointCase{"TabletScaledPerAxis", kTablet, 2, GxPoint(2, 2.4f), GxPoint(100, 50), GxPoint(200, 648)},
        PointCase{"TopEdgeOfTheLevel", kPhone, 2, GxPoint(1, 1), GxPoint(0, 0), GxPoint(0, 320)}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

class ScalePoints : public LevelSettingsTest, public ::testing::WithParamInterface<PointCase> {};

// The input is multiplied by the ratio. In a tablet window, devices 0 and 2 also halve the result,
// so ratio 2 gives 1, while devices 1 and 3 keep 2. The phone row gets no halving even on device
// 2: (0.5, −1) × (2, 3) = (1, −3).
TEST_P(ScalePoints, FollowTheRatioAndHalveOnTabletsForOtherDevices) {
    const PointCase& scale = GetParam();
    openWindow(scale.window);
    settings->deviceCode = scale.deviceCode;
    settings->setConvertRatio(scale.convertRatio);
    const GxPoint transformed = settings->transformedScalePointToGx(scale.input);
    EXPECT_FLOAT_EQ(transformed.x, scale.expected.x);
    EXPECT_FLOAT_EQ(transformed.y, scale.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    LVSettings, ScalePoints,
    ::testing::Values(PointCase{"TabletDeviceTwoHalves", kTablet, 2, GxPoint(2, 2), GxPoint(1, 1), GxPoint(1, 1)},
                      PointCase{"TabletDeviceZeroHalves", kTablet, 0, GxPoint(2, 2), GxPoint(1, 1), GxPoint(1, 1)},
                      PointCase{"TabletDeviceThreeKeeps", kTablet, 3, GxPoint(2, 2), GxPoint(1, 1), GxPoint(2, 2)},
                      PointCase{"TabletDeviceOneKeeps", kTablet, 1, GxPoint(2, 2), GxPoint(1, 1), GxPoint(2, 2)},
                      PointCase{"PhoneNeverHalves", kPhone, 2, GxPoint(2, 3), GxPoint(0.5f, -1), GxPoint(1, -3)}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// A tablet window resolves a readable file to its full path in the search path and returns a
// missing name unchanged. A phone window returns the bare name even for the file that exists, with
// the same search path added.
TEST_F(LevelSettingsTest, ImagePathsResolveOnlyOnTabletsAndOnlyForReadableFiles) {
    levels::test::FixtureDirectory directory;
    std::ofstream(directory.path() + "/sheet.png") << "image";

    openWindow(kTablet);
    gx::GxFileUtils::sharedFileUtils()->addSearchPath(directory.path().c_str());
    EXPECT_EQ(settings->imagePathWithFilename("sheet.png"), directory.path() + "/sheet.png");
    EXPECT_EQ(settings->imagePathWithFilename("missing.png"), "missing.png");

    openWindow(kPhone);
    gx::GxFileUtils::sharedFileUtils()->addSearchPath(directory.path().c_str());
    EXPECT_EQ(settings->imagePathWithFilename("sheet.png"), "sheet.png");
}

// Each addMainLayer retains the layer, so first starts with its creation reference and reaches 3
// after being added twice.
TEST_F(LevelSettingsTest, RemovingAMainLayerDropsItsFirstOccurrenceAndReleasesIt) {
    openWindow(kPhone);
    auto* first = new gx::GxLayer();
    auto* second = new gx::GxLayer();
    settings->addMainLayer(first);
    settings->addMainLayer(second);
    settings->addMainLayer(first);
    EXPECT_EQ(first->retainCount(), 3u);

    // Only the first occurrence goes and is released once, which leaves the order second, first
    // and a count of 2.
    settings->removeMainLayer(first);
    // The same array pointer is read again after later removals, so the test expects
    // activeMainLayers to return the live list.
    gx::GxArray* layers = settings->activeMainLayers();
    ASSERT_EQ(layers->count(), 2u);
    EXPECT_EQ(layers->objectAtIndex(0), static_cast<gx::GxObject*>(second));
    EXPECT_EQ(layers->objectAtIndex(1), static_cast<gx::GxObject*>(first));
    EXPECT_EQ(first->retainCount(), 2u);

    settings->removeMainLayer(first);
    settings->removeMainLayer(second);
    EXPECT_EQ(layers->count(), 0u);
    // These drop the references taken by new once the settings have let go of both layers.
    first->release();
    second->release();
}

}  // namespace
