/*
 * Checks the geometry value types, their text parsing and the affine transform helpers, with each
 * case pinning one behaviour using small numbers worked by hand. Parsing cases pair a string with
 * its expected value, and every malformed form yields the zero value. Geometry cases probe
 * boundaries such as shared edges, NaN and reversed bounds. Transform cases fix the order in which
 * concatenation and translation apply.
 */
#include "engine/core/GxAffineTransform.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxGeometryText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using gx::GxPoint;
using gx::GxRect;
using gx::GxSize;

namespace {

constexpr float kHalfPi = 1.5707963f;

// The default tolerance of 0 makes each EXPECT_NEAR an exact comparison. The rotation test passes
// 1e-4 because its quarter turn is only approximate in float.
void expectRect(const GxRect& rect, float x, float y, float width, float height, float tolerance = 0.0f) {
    EXPECT_NEAR(rect.origin.x, x, tolerance);
    EXPECT_NEAR(rect.origin.y, y, tolerance);
    EXPECT_NEAR(rect.size.width, width, tolerance);
    EXPECT_NEAR(rect.size.height, height, tolerance);
}

}  // namespace

TEST(GxGeometryText, RectangleTextForms) {
    const struct {
        const char* text;
        GxRect expected;
    } cases[] = {
        {"{{10,20},{30,40}}", GxRect(10, 20, 30, 40)},
        {"{ {1.5, -2} , {3e1,4} }", GxRect(1.5f, -2, 30, 4)},
        {"{{10,20},{30,40}", GxRect()},
        {"{{10,20}}", GxRect()},
        {"{{10,20}{30,40}}", GxRect()},
        {"{{1,2,3},{4,5}}", GxRect()},
        {"", GxRect()},
        {"}}}{", GxRect()},
        {nullptr, GxRect()},
    };
    for (const auto& testCase : cases) {
        // Each malformed form must give the default rectangle rather than a partial parse:
        // unbalanced braces, a missing comma, a three-number pair, an empty string and nullptr.
        const GxRect rect = gx::GxRectFromString(testCase.text);
        EXPECT_TRUE(rect.equals(testCase.expected)) << (testCase.text ? testCase.text : "(null)");
    }
}

TEST(GxGeometryText, PointAndSizeTextForms) {
    const struct {
        const char* text;
        GxPoint expected;
    } cases[] = {
        {"{1,2}", GxPoint(1, 2)},      {"{ 1.5 ,2}", GxPoint(1.5f, 2)}, {"{a,b}", GxPoint(0, 0)},
        {"{1,2,3}", GxPoint(0, 0)},    {"{,2}", GxPoint(0, 0)},         {"{1,}", GxPoint(0, 0)},
        {"{{1,2}}", GxPoint(0, 0)},    {"1,2", GxPoint(0, 0)},          {"}1,2{", GxPoint(0, 0)},
        {"x{-3,4}y", GxPoint(-3, 4)},  {nullptr, GxPoint(0, 0)},
    };
    for (const auto& testCase : cases) {
        const char* label = testCase.text ? testCase.text : "(null)";
        // The same strings feed both parsers, so a point and a size accept and reject identical
        // forms. "x{-3,4}y" shows that text outside the braces is ignored, while "1,2" without
        // braces fails.
        EXPECT_TRUE(gx::GxPointFromString(testCase.text).equals(testCase.expected)) << label;
        EXPECT_TRUE(gx::GxSizeFromString(testCase.text).equals(GxSize(testCase.expected))) << label;
    }
}

TEST(GxGeometryText, SplitWithFormEmptiesTheListOnFailure) {
    // The stale entry checks that a successful split replaces the list's contents rather than
    // appending to them.
    std::vector<std::string> pieces{"stale"};
    EXPECT_TRUE(gx::splitWithForm("{ a , b }", pieces));
    EXPECT_EQ(pieces, (std::vector<std::string>{" a ", " b "})) << "nothing is trimmed";
    EXPECT_FALSE(gx::splitWithForm("{a,,b}", pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(GxGeometry, ContainmentIsInclusiveOnEveryEdgeAndRejectsNaN) {
    const GxRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.containsPoint(GxPoint(10, 10)));
    EXPECT_TRUE(rect.containsPoint(GxPoint(0, 0)));
    EXPECT_FALSE(rect.containsPoint(GxPoint(10.0001f, 5)));
    // NaN compares false against every bound, and the test requires that to count as outside.
    EXPECT_FALSE(rect.containsPoint(GxPoint(std::numeric_limits<float>::quiet_NaN(), 5)));
}

TEST(GxGeometry, RectanglesTouchingAlongAnEdgeIntersect) {
    const GxRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.intersectsRect(GxRect(10, 0, 5, 5)));
    EXPECT_TRUE(rect.intersectsRect(GxRect(10, 10, 5, 5)));
    EXPECT_FALSE(rect.intersectsRect(GxRect(10.5f, 0, 5, 5)));
    // This rectangle spans y from −6 to −1, which leaves a one-unit gap below the first rectangle,
    // unlike the shared edge at x = 10 above.
    EXPECT_FALSE(rect.intersectsRect(GxRect(0, -6, 5, 5)));
}

TEST(GxGeometry, EqualityUsesAStrictEpsilon) {
    // 1 + 1e-8f rounds to exactly 1 in float. 1.000001f differs by about 1e-6 and must be
    // rejected, so the epsilon lies below that.
    EXPECT_TRUE(GxPoint(1, 1).equals(GxPoint(1 + 1e-8f, 1)));
    EXPECT_FALSE(GxPoint(1, 1).equals(GxPoint(1.000001f, 1)));
    EXPECT_TRUE(GxSize(2, 3).equals(GxSize(GxPoint(2, 3))));
    EXPECT_FALSE(GxRect(0, 0, 1, 1).equals(GxRect(0, 0, 1, 1.001f)));
}

TEST(GxGeometry, PointArithmeticAndHelpers) {
    const GxPoint sum = GxPoint(1, 2) + GxPoint(3, 4);
    EXPECT_TRUE(sum.equals(GxPoint(4, 6)));
    EXPECT_TRUE((sum - GxPoint(1, 1)).equals(GxPoint(3, 5)));
    EXPECT_TRUE((sum * 0.5f).equals(GxPoint(2, 3)));
    EXPECT_TRUE((sum / 2).equals(GxPoint(2, 3)));
    EXPECT_FLOAT_EQ(gx::gxpLength(GxPoint(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(gx::gxpDistance(GxPoint(1, 1), GxPoint(4, 5)), 5.0f);
    // Normalising the zero vector gives (1, 0) instead of dividing by zero.
    EXPECT_TRUE(gx::gxpNormalize(GxPoint(0, 0)).equals(GxPoint(1, 0)));
    EXPECT_TRUE(gx::gxpNormalize(GxPoint(0, -2)).equals(GxPoint(0, -1)));
    // (0, 1) yields a quarter turn, so the angle is measured from the positive x axis towards
    // positive y.
    EXPECT_FLOAT_EQ(gx::gxpToAngle(GxPoint(0, 1)), kHalfPi);
    GxPoint assigned;
    assigned = GxSize(7, 8);
    EXPECT_TRUE(assigned.equals(GxPoint(7, 8)));
}

TEST(GxGeometry, ClampSwapsReversedBounds) {
    // Bounds given as (10, 0) are used as (0, 10): 5 stays 5 here, and 20 clamps to 10 in the last
    // line.
    EXPECT_FLOAT_EQ(gx::clampf(5, 10, 0), 5);
    EXPECT_FLOAT_EQ(gx::clampf(-1, 0, 10), 0);
    EXPECT_FLOAT_EQ(gx::clampf(11, 0, 10), 10);
    EXPECT_FLOAT_EQ(gx::clampf(20, 10, 0), 10);
}

TEST(GxAffineTransform, RotatedRectangleGivesItsBoundingBox) {
    const auto rotation = gx::GxAffineTransformRotate(gx::GxAffineTransformIdentity, kHalfPi);
    // The expected box implies that a quarter turn maps (x, y) to about (−y, x). Corners (10,0),
    // (0,20) and (10,20) go to (0,10), (−20,0) and (−20,10), which gives x −20…0 and y 0…10.
    expectRect(gx::GxRectApplyAffineTransform(GxRect(0, 0, 10, 20), rotation), -20, 0, 20, 10, 1e-4f);
}

TEST(GxAffineTransform, TranslateAppliesInTheTransformsOwnFrame) {
    const auto scaled = gx::GxAffineTransformMake(2, 0, 0, 3, 5, 6);
    const auto translated = gx::GxAffineTransformTranslate(scaled, 1, 1);
    const GxPoint mapped = gx::GxPointApplyAffineTransform(GxPoint(0, 0), translated);
    // The offset is scaled before it is added. (1, 1) becomes (2, 3), and adding (5, 6) gives (7,
    // 9); an offset added after the scale would give (6, 7).
    EXPECT_TRUE(mapped.equals(GxPoint(7, 9)));
}

TEST(GxAffineTransform, ConcatAppliesTheFirstThenTheSecond) {
    const auto scale = gx::GxAffineTransformMake(2, 0, 0, 2, 0, 0);
    const auto shift = gx::GxAffineTransformMake(1, 0, 0, 1, 10, 0);
    const GxPoint point(1, 1);
    // Concat(scale, shift) doubles (1, 1) to (2, 2) and then shifts it to (12, 2). The reverse
    // order shifts to (11, 1) and then doubles to (22, 2).
    EXPECT_TRUE(gx::GxPointApplyAffineTransform(point, gx::GxAffineTransformConcat(scale, shift)).equals(GxPoint(12, 2)));
    EXPECT_TRUE(gx::GxPointApplyAffineTransform(point, gx::GxAffineTransformConcat(shift, scale)).equals(GxPoint(22, 2)));
}

TEST(GxAffineTransform, InverseUndoesTheTransform) {
    const auto transform = gx::GxAffineTransformMake(1, 2, -1, 3, 4, -5);
    const auto roundTrip = gx::GxAffineTransformConcat(transform, gx::GxAffineTransformInvert(transform));
    const GxPoint point(3, 7);
    const GxPoint back = gx::GxPointApplyAffineTransform(point, roundTrip);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 7, 1e-5);
    // This matrix has determinant 1·1 − 1·1 = 0. The test expects a non-finite a rather than an
    // error or a fallback value.
    const auto singular = gx::GxAffineTransformInvert(gx::GxAffineTransformMake(1, 1, 1, 1, 0, 0));
    EXPECT_FALSE(std::isfinite(singular.a));
}
