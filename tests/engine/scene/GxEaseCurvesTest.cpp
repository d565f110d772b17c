/*
 * Checks the free easing curves in gx::ease against hand-worked values, against the rule that
 * every curve maps 0 to 0 and 1 to 1, and at the boundary between the first two bounce arcs.
 * Curves that take a rate or period are wrapped in lambdas, so every case fits one float-to-float
 * signature.
 */
#include "engine/scene/GxEaseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

struct CurveCase {
    std::string name;
    // Holds either a lambda that binds a rate or period, or a plain one-argument curve.
    std::function<float(float)> curve;
    float t;
    float expected;
};

// Values worked out by hand from the curve definitions (elastic cases land on angles of
// ±30° or 230° so their sines are exact fractions).
const CurveCase kKeyPoints[] = {
    {"easeIn rate 2 at half", [](float t) { return gx::ease::easeIn(t, 2.0f); }, 0.5f, 0.25f},
    {"easeOut rate 2 at quarter", [](float t) { return gx::ease::easeOut(t, 2.0f); }, 0.25f, 0.5f},
    {"easeInOut rate 2 at quarter", [](float t) { return gx::ease::easeInOut(t, 2.0f); }, 0.25f, 0.125f},
    {"easeInOut rate 2 at three quarters", [](float t) { return gx::ease::easeInOut(t, 2.0f); }, 0.75f, 0.875f},
    {"backIn dips below zero", gx::ease::backIn, 0.5f, -0.0876975f},
    {"backOut overshoots one", gx::ease::backOut, 0.5f, 1.0876975f},
    {"backInOut dips in first half", gx::ease::backInOut, 0.25f, -0.09968184f},
    {"backInOut overshoots in second half", gx::ease::backInOut, 0.75f, 1.09968184f},
    {"backInOut at half", gx::ease::backInOut, 0.5f, 0.5f},
    {"bounceOut first arc", gx::ease::bounceOut, 0.2f, 0.3025f},
    {"bounceOut second arc", gx::ease::bounceOut, 0.5f, 0.765625f},
    {"bounceOut third arc top", gx::ease::bounceOut, 2.25f / 2.75f, 0.9375f},
    {"bounceOut last arc top", gx::ease::bounceOut, 2.625f / 2.75f, 0.984375f},
    {"bounceIn mirrors bounceOut", gx::ease::bounceIn, 0.5f, 0.234375f},
    {"bounceInOut first half", gx::ease::bounceInOut, 0.25f, 0.1171875f},
    {"bounceInOut second half", gx::ease::bounceInOut, 0.75f, 0.8828125f},
    {"elasticIn at half", [](float t) { return gx::ease::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
    {"elasticOut at half", [](float t) { return gx::ease::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
    {"elasticInOut first half", [](float t) { return gx::ease::elasticInOut(t, 0.45f); }, 0.25f, 0.01196944f},
    {"elasticInOut second half", [](float t) { return gx::ease::elasticInOut(t, 0.45f); }, 0.75f, 0.98803056f},
};

// Worked numbers: rate-2 easeInOut at 0.25 gives 0.5·(2·0.25)² = 0.125; bounceIn(0.5) = 1 −
// bounceOut(0.5) = 1 − 0.765625 = 0.234375; bounceInOut(0.25) = 0.5·bounceIn(0.5) = 0.1171875.
// Each in-out pair at 0.25 and 0.75 sums to 1, and each in/out pair at 0.5 also sums to 1.
TEST(GxEaseCurves, KeyPointValues) {
    for (const CurveCase& c : kKeyPoints) {
        // The 2e-6 tolerance absorbs float rounding, and the streamed name identifies any failing
        // case.
        EXPECT_NEAR(c.curve(c.t), c.expected, 2e-6f) << c.name;
    }
}

// Rate 3 is used here so these endpoint checks do not rest on the rate 2 used by the key points.
TEST(GxEaseCurves, EveryCurveMapsZeroToZeroAndOneToOne) {
    const std::pair<std::string, std::function<float(float)>> curves[] = {
        {"easeIn", [](float t) { return gx::ease::easeIn(t, 3.0f); }},
        {"easeOut", [](float t) { return gx::ease::easeOut(t, 3.0f); }},
        {"easeInOut", [](float t) { return gx::ease::easeInOut(t, 3.0f); }},
        {"elasticIn", [](float t) { return gx::ease::elasticIn(t, 0.3f); }},
        {"elasticOut", [](float t) { return gx::ease::elasticOut(t, 0.3f); }},
        {"elasticInOut", [](float t) { return gx::ease::elasticInOut(t, 0.45f); }},
        {"bounceIn", gx::ease::bounceIn},
        {"bounceOut", gx::ease::bounceOut},
        {"bounceInOut", gx::ease::bounceInOut},
        {"backIn", gx::ease::backIn},
        {"backOut", gx::ease::backOut},
        {"backInOut", gx::ease::backInOut},
    };
    for (const auto& [name, curve] : curves) {
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6f) << name;
    }
}

// EXPECT_EQ is used instead of a tolerance, so for each of the three periods the elastic curves
// must hit 0 and 1 exactly at the ends.
TEST(GxEaseCurves, ElasticEndpointsAreExact) {
    for (float period : {0.3f, 0.45f, 1.0f}) {
        EXPECT_EQ(gx::ease::elasticIn(0.0f, period), 0.0f);
        EXPECT_EQ(gx::ease::elasticIn(1.0f, period), 1.0f);
        EXPECT_EQ(gx::ease::elasticOut(0.0f, period), 0.0f);
        EXPECT_EQ(gx::ease::elasticOut(1.0f, period), 1.0f);
        EXPECT_EQ(gx::ease::elasticInOut(0.0f, period), 0.0f);
        EXPECT_EQ(gx::ease::elasticInOut(1.0f, period), 1.0f);
    }
}

TEST(GxEaseCurves, BounceThresholdsSplitTheArcs) {
    // Just below and at the first threshold the curve is continuous (both arcs meet at 1).
    const float edge = static_cast<float>(1.0 / 2.75);
    EXPECT_NEAR(gx::ease::bounceTime(edge), 1.0f, 1e-5f);
    // nextafter toward 0 gives the next float below the edge, so this reads the arc to the left of
    // the threshold.
    EXPECT_NEAR(gx::ease::bounceTime(std::nextafter(edge, 0.0f)), 1.0f, 1e-5f);
}

}  // namespace
