/*
 * Checks the gx 4x4 matrix and vector helpers against exact or near-exact expected values. The
 * tests pin down the column-major layout, with translation in elements 12 to 14, and the
 * multiplication order, including when the output aliases an input. They also cover fused
 * multiply-add rounding, inversion success and failure, the perspective, orthographic and look-at
 * builders, and the affine-to-GL conversion. Two small helpers build a matrix from a flat list of
 * columns and compare all 16 elements within a tolerance.
 */
#include "engine/gl/mxAffineToGL.h"
#include "engine/gl/mxMat4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using gx::mxMat4;
using gx::mxVec3;
using gx::mxVec4;

// Values fill mat in order, so each run of four is one column. The value-initialised m leaves any
// element past the list at zero.
mxMat4 fromColumns(std::initializer_list<float> values) {
    mxMat4 m{};
    int index = 0;
    for (float value : values) {
        m.mat[index++] = value;
    }
    return m;
}

// Compares one element at a time so that a failure names its index. A tolerance of 0 demands exact
// equality.
void expectMatrixNear(const mxMat4& actual, const mxMat4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.mat[i], expected.mat[i], tolerance) << "element " << i;
    }
}

mxMat4 identity() {
    mxMat4 m;
    gx::mxMat4Identity(&m);
    return m;
}

TEST(mxMat4, IdentityAndTranslationLayout) {
    mxMat4 m;
    gx::mxMat4Translation(&m, 3, 4, 5);
    EXPECT_EQ(m.mat[12], 3);
    EXPECT_EQ(m.mat[13], 4);
    EXPECT_EQ(m.mat[14], 5);
    // In column-major order the diagonal is at 0, 5, 10 and 15. Every other element apart from the
    // translation at 12 to 14 must be zero.
    for (int i : {0, 5, 10, 15}) {
        EXPECT_EQ(m.mat[i], 1);
    }
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) {
        EXPECT_EQ(m.mat[i], 0);
    }
}

TEST(mxMat4, MultiplyIsColumnMajorAndMayAliasEitherInput) {
    // a translates by (1, 2, 3); b scales x by 2. a * b scales first, then translates.
    mxMat4 a;
    gx::mxMat4Translation(&a, 1, 2, 3);
    mxMat4 b = identity();
    b.mat[0] = 2;
    mxMat4 out;
    // Multiply must return its output pointer.
    ASSERT_EQ(gx::mxMat4Multiply(&out, &a, &b), &out);
    mxVec4 point = {1, 0, 0, 1};
    mxVec4 mapped;
    gx::mxVec4Transform(&mapped, &point, &out);
    // Trace: b maps (1,0,0,1) to (2,0,0,1), then a adds (1,2,3) to give (3,2,3). Translating first
    // and then scaling would give x = 4 instead.
    EXPECT_FLOAT_EQ(mapped.x, 3);
    EXPECT_FLOAT_EQ(mapped.y, 2);
    EXPECT_FLOAT_EQ(mapped.z, 3);

    // Output and left input share storage here, and at 70 output and right input do. Both results
    // must match out bit for bit.
    mxMat4 aliasLeft = a;
    gx::mxMat4Multiply(&aliasLeft, &aliasLeft, &b);
    expectMatrixNear(aliasLeft, out, 0);
    mxMat4 aliasRight = b;
    gx::mxMat4Multiply(&aliasRight, &a, &aliasRight);
    expectMatrixNear(aliasRight, out, 0);
}

TEST(mxMat4, MultiplyUsesFusedMultiplyAdds) {
    // 1 + 2^-12 squared is 1 + 2^-11 + 2^-24: exact only when the square is not rounded before adding.
    const float e = std::ldexp(1.0f, -12);
    mxMat4 a{};
    mxMat4 b{};
    a.mat[0] = 1.0f;
    b.mat[0] = -1.0f;
    a.mat[4] = 1.0f + e;
    b.mat[1] = 1.0f + e;
    mxMat4 out;
    gx::mxMat4Multiply(&out, &a, &b);
    // Element 0 is 1*(-1) + (1+e)*(1+e). A fused add keeps the exact 2^-11 + 2^-24. Rounding the
    // square to float first drops the 2^-24, which gives the different value checked on the next
    // line.
    EXPECT_EQ(out.mat[0], std::fma(1.0f + e, 1.0f + e, -1.0f));
    EXPECT_NE(out.mat[0], (1.0f + e) * (1.0f + e) - 1.0f);
}

struct InverseCase {
    const char* name;
    mxMat4 matrix;
};

// Each matrix times its computed inverse must give the identity within 1e-5. The "needs row swaps"
// case has 0 in element 0 and no translation but a nonzero element 14.
TEST(mxMat4, InverseOfInvertibleMatricesGivesIdentity) {
    const InverseCase cases[] = {
        {"half scale", fromColumns({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1})},
        // 90 degrees about z, scaled by 0.5, translated by (10, 20).
        {"rotation scale translation", fromColumns({0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0, 0.5f, 0, 10, 20, 0, 1})},
        {"needs row swaps", fromColumns({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0})},
        {"general", fromColumns({4, 1, 0, 2, 3, 5, 1, 0, 0, 2, 6, 1, 1, 0, 3, 7})},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        mxMat4 inverse;
        ASSERT_EQ(gx::mxMat4Inverse(&inverse, &c.matrix), &inverse);
        mxMat4 product;
        gx::mxMat4Multiply(&product, &c.matrix, &inverse);
        expectMatrixNear(product, identity(), 1e-5f);
    }
}

// Trace: m maps (x, y) to (-0.5y + 10, 0.5x + 20). Solving gives x = 2y' - 40 and y = -2x' + 20,
// which are the expected columns and translation (-40, 20).
TEST(mxMat4, InverseOfKnownMatrixHasExactValues) {
    const mxMat4 m = fromColumns({0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0, 0.5f, 0, 10, 20, 0, 1});
    mxMat4 inverse;
    ASSERT_NE(gx::mxMat4Inverse(&inverse, &m), nullptr);
    // Inverse: rotate by -90 degrees, scale 2, translate by -(rotated, scaled) (10, 20).
    expectMatrixNear(inverse, fromColumns({0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, -40, 20, 0, 1}), 1e-5f);
}

TEST(mxMat4, InverseOfSingularMatrixFailsAndLeavesOutUntouched) {
    mxMat4 zeroRow = identity();
    // Elements 1, 5, 9 and 13 form the second row in column-major order, so zeroing them makes the
    // matrix singular.
    zeroRow.mat[1] = zeroRow.mat[5] = zeroRow.mat[9] = zeroRow.mat[13] = 0;
    // The all-7 output shows up any write that a failed inversion makes.
    mxMat4 out = fromColumns({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    const mxMat4 before = out;
    EXPECT_EQ(gx::mxMat4Inverse(&out, &zeroRow), nullptr);
    expectMatrixNear(out, before, 0);
}

TEST(mxMat4, PerspectiveKeepsTheEngineDegreeFactor) {
    mxMat4 m;
    ASSERT_EQ(gx::mxMat4PerspectiveProjection(&m, 60, 1.5f, 0.1f, 1000), &m);
    // mat[5] is the cotangent of half the field of view. It comes out near 1.7320861 rather than
    // the exact sqrt(3), because degrees are converted with the 0.017453 factor checked at 139.
    EXPECT_NEAR(m.mat[5], 1.7320861f, 2e-7f);
    EXPECT_GT(std::fabs(m.mat[5] - 1.7320508f), 1e-5f);
    EXPECT_FLOAT_EQ(m.mat[0], m.mat[5] / 1.5f);
    EXPECT_FLOAT_EQ(m.mat[10], -(1000 + 0.1f) / (1000 - 0.1f));
    // -1 at element 11 copies -z into w, and element 15 stays 0.
    EXPECT_EQ(m.mat[11], -1);
    EXPECT_FLOAT_EQ(m.mat[14], -2 * 0.1f * 1000 / (1000 - 0.1f));
    EXPECT_EQ(m.mat[15], 0);
    EXPECT_FLOAT_EQ(gx::mxDegreesToRadians(180), 180 * 0.017453f);
}

TEST(mxMat4, PerspectiveRejectsDegenerateInput) {
    struct Case {
        float fov, aspect, zNear, zFar;
    } const cases[] = {{60, 0, 0.1f, 10}, {60, 1, 5, 5}, {0, 1, 0.1f, 10}};
    for (const Case& c : cases) {
        mxMat4 out = identity();
        EXPECT_EQ(gx::mxMat4PerspectiveProjection(&out, c.fov, c.aspect, c.zNear, c.zFar), nullptr);
        expectMatrixNear(out, identity(), 0);
    }
}

TEST(mxMat4, OrthographicMapsBoxToClipCube) {
    mxMat4 m;
    // Trace for x: -(480 + 0)/(480 - 0) = -1 at element 12, and 2/480 * 480 - 1 = 1 at the corner.
    // For z, -2/2048 * 1024 - 0 gives -1, so the far value 1024 lands at -1.
    gx::mxMat4OrthographicProjection(&m, 0, 480, 0, 320, -1024, 1024);
    const mxVec4 corner = {480, 320, 1024, 1};
    mxVec4 clip;
    gx::mxVec4Transform(&clip, &corner, &m);
    EXPECT_FLOAT_EQ(clip.x, 1);
    EXPECT_FLOAT_EQ(clip.y, 1);
    EXPECT_FLOAT_EQ(clip.z, -1);
    EXPECT_FLOAT_EQ(m.mat[12], -1);
    EXPECT_FLOAT_EQ(m.mat[13], -1);
    EXPECT_EQ(m.mat[15], 1);
}

TEST(mxMat4, LookAtPutsCentreOnNegativeZAxis) {
    // The eye sits 276.7 units above the centre along +z, so the centre must map to (0, 0, -276.7)
    // in view space. With +y up, a point 10 units right of the centre maps to x = 10.
    const mxVec3 eye = {240, 160, 276.7f};
    const mxVec3 centre = {240, 160, 0};
    const mxVec3 up = {0, 1, 0};
    mxMat4 m;
    gx::mxMat4LookAt(&m, &eye, &centre, &up);
    mxVec3 mapped;
    gx::mxVec3TransformCoord(&mapped, &centre, &m);
    EXPECT_NEAR(mapped.x, 0, 1e-4f);
    EXPECT_NEAR(mapped.y, 0, 1e-4f);
    EXPECT_NEAR(mapped.z, -276.7f, 1e-3f);
    const mxVec3 right = {250, 160, 0};
    gx::mxVec3TransformCoord(&mapped, &right, &m);
    EXPECT_NEAR(mapped.x, 10, 1e-4f);
}

TEST(mxVec3, LengthNormalizeCrossSubtract) {
    mxVec3 v;
    gx::mxVec3Fill(&v, 3, 4, 12);
    // 3-4-12 has length 13.
    EXPECT_FLOAT_EQ(gx::mxVec3Length(&v), 13);
    mxVec3 unit;
    gx::mxVec3Normalize(&unit, &v);
    EXPECT_FLOAT_EQ(gx::mxVec3Length(&unit), 1);
    const mxVec3 x = {1, 0, 0};
    const mxVec3 y = {0, 1, 0};
    mxVec3 z;
    gx::mxVec3Cross(&z, &x, &y);
    EXPECT_EQ(z.z, 1);
    // (3,4,12) - (1,0,0) = (2,4,12).
    gx::mxVec3Subtract(&z, &v, &x);
    EXPECT_EQ(z.x, 2);
    mxVec3 zero = {0, 0, 0};
    // Normalising a zero vector is expected to produce non-finite components.
    gx::mxVec3Normalize(&zero, &zero);
    EXPECT_FALSE(std::isfinite(zero.x));
}

TEST(mxVec3, TransformCoordDividesByW) {
    mxMat4 m = identity();
    // Setting element 15 to 2 makes w = 2 for any input point. Trace: (2,4,6) divided by 2 gives
    // (1,2,3).
    m.mat[15] = 2;
    const mxVec3 v = {2, 4, 6};
    mxVec3 out;
    gx::mxVec3TransformCoord(&out, &v, &m);
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_FLOAT_EQ(out.y, 2);
    EXPECT_FLOAT_EQ(out.z, 3);
}

TEST(CGAffineToGL, PlacesTheAffinePartsInAColumnMajorMatrix) {
    float out[16];
    // The 9s prefill exposes any element the conversion leaves unwritten.
    std::fill(out, out + 16, 9.0f);
    gx::CGAffineToGL(&gx::GxAffineTransformIdentity, out);
    mxMat4 converted;
    std::copy(out, out + 16, converted.mat);
    expectMatrixNear(converted, identity(), 0);

    // The six arguments land at elements 0, 1, 4, 5, 12 and 13, and the rest take identity values.
    const gx::GxAffineTransform t = gx::GxAffineTransformMake(1, 2, 3, 4, 5, 6);
    gx::CGAffineToGL(&t, out);
    std::copy(out, out + 16, converted.mat);
    expectMatrixNear(converted, fromColumns({1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1}), 0);
}

}  // namespace
