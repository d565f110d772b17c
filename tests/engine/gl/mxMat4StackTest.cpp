/*
 * Tests mx_mat4_stack, a growable array of 4×4 matrices with a pointer to its top element. It also
 * tests the mxGLMatrix layer, which keeps model-view, projection and texture stacks plus a current
 * mode. Stacks start at identity, push copies the top, pop never removes the last matrix, and
 * reads name a stack explicitly. The fixture calls mxGLFreeAll before and after each test, so
 * every test begins with fresh stacks and model-view current.
 */
#include "engine/gl/mxGLMatrix.h"
#include "engine/gl/mxMat4Stack.h"

#include <gtest/gtest.h>

namespace {

using gx::mxMat4;

// Builds a pure translation; element 12 holds x, which is what most checks read.
mxMat4 translation(float x, float y, float z) {
    mxMat4 m;
    gx::mxMat4Translation(&m, x, y, z);
    return m;
}

// Exact comparison is enough because the compared matrices are stored or copied, never computed
// differently.
bool sameMatrix(const mxMat4& a, const mxMat4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.mat[i] != b.mat[i]) {
            return false;
        }
    }
    return true;
}

// Capacity starts at 30. The push that brings the count to 30 grows it by 50 to 80. Afterwards,
// top points at element 29, and elements 0 to 29 still carry their translations after the
// reallocation.
TEST(mxMat4Stack, GrowsByFiftyWhenTheThirtiethMatrixArrives) {
    gx::mx_mat4_stack stack;
    gx::mx_mat4_stack_initialize(&stack);
    EXPECT_EQ(stack.capacity, 30);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);

    for (int i = 0; i < 29; ++i) {
        const mxMat4 m = translation(static_cast<float>(i), 0, 0);
        gx::mx_mat4_stack_push(&stack, &m);
        EXPECT_EQ(stack.capacity, 30);
    }
    const mxMat4 last = translation(29, 0, 0);
    gx::mx_mat4_stack_push(&stack, &last);
    EXPECT_EQ(stack.item_count, 30);
    EXPECT_EQ(stack.capacity, 80);
    EXPECT_EQ(stack.top, &stack.stack[29]);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(stack.stack[i].mat[12], static_cast<float>(i));
    }

    // Popping moves top back to the matrix with x = 28, and release leaves capacity 0 and top
    // null.
    gx::mx_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.top->mat[12], 28);
    gx::mx_mat4_stack_release(&stack);
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_EQ(stack.top, nullptr);
}

// After the only element is popped, top is null. A second pop leaves the count at 0 rather than
// going below it.
TEST(mxMat4Stack, PopOfEmptyStackIsHarmless) {
    gx::mx_mat4_stack stack;
    gx::mx_mat4_stack_initialize(&stack);
    const mxMat4 m = translation(1, 2, 3);
    gx::mx_mat4_stack_push(&stack, &m);
    gx::mx_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.top, nullptr);
    gx::mx_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.item_count, 0);
    gx::mx_mat4_stack_release(&stack);
}

class mxGLMatrixTest : public testing::Test {
protected:
    void SetUp() override { gx::mxGLFreeAll(); }
    void TearDown() override { gx::mxGLFreeAll(); }

    // Pre-filled with a translation of 99 so that a mode mxGLGetMatrix does not write leaves a
    // recognisable value.
    static mxMat4 top(gx::mxGLMatrixModeValue mode) {
        mxMat4 m = translation(99, 99, 99);
        gx::mxGLGetMatrix(mode, &m);
        return m;
    }
};

// All three stacks read as identity without any setup, and a translation with no mode set lands on
// model-view only.
TEST_F(mxGLMatrixTest, LazyStacksStartAtIdentityWithModelViewCurrent) {
    mxMat4 identity;
    gx::mxMat4Identity(&identity);
    for (auto mode : {gx::kMxGLModelView, gx::kMxGLProjection, gx::kMxGLTexture}) {
        EXPECT_TRUE(sameMatrix(top(mode), identity));
    }
    gx::mxGLTranslatef(1, 2, 3);
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 1);
    EXPECT_EQ(top(gx::kMxGLProjection).mat[12], 0);
}

TEST_F(mxGLMatrixTest, GetMatrixReadsTheNamedStackNotTheCurrentOne) {
    gx::mxGLMatrixMode(gx::kMxGLProjection);
    const mxMat4 shift = translation(5, 0, 0);
    gx::mxGLMultMatrix(&shift);
    gx::mxGLMatrixMode(gx::kMxGLModelView);
    EXPECT_EQ(top(gx::kMxGLProjection).mat[12], 5);
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 0);
}

// After a mode value outside the three stacks, model-view stays current and receives the
// translation. Reading that value writes nothing, so the 99s survive.
TEST_F(mxGLMatrixTest, UnknownModesChangeNothing) {
    gx::mxGLMatrixMode(0x1703);
    gx::mxGLTranslatef(4, 0, 0);
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 4);
    const mxMat4 untouched = translation(99, 99, 99);
    EXPECT_TRUE(sameMatrix(top(0x1703), untouched));
}

// The push copies the top (x = 1), and the translation adds y = 2 to the copy. The pop returns to
// the copied matrix, and loadIdentity clears its x as well.
TEST_F(mxGLMatrixTest, PushMultiplyPopRestoresTheTop) {
    gx::mxGLTranslatef(1, 0, 0);
    gx::mxGLPushMatrix();
    gx::mxGLTranslatef(0, 2, 0);
    const mxMat4 pushed = top(gx::kMxGLModelView);
    EXPECT_EQ(pushed.mat[12], 1);
    EXPECT_EQ(pushed.mat[13], 2);
    gx::mxGLPopMatrix();
    EXPECT_EQ(top(gx::kMxGLModelView).mat[13], 0);
    gx::mxGLLoadIdentity();
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 0);
}

// 100 pushes run past the initial capacity of 30. The 150 pops include 50 more than were pushed,
// which stop at the base identity, and that base still accepts a translation.
TEST_F(mxGLMatrixTest, DeepPushesSurviveGrowthAndPopsKeepTheLastMatrix) {
    for (int depth = 1; depth <= 100; ++depth) {
        gx::mxGLPushMatrix();
        gx::mxGLTranslatef(1, 0, 0);
    }
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 100);
    for (int i = 0; i < 150; ++i) {
        gx::mxGLPopMatrix();
    }
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 0);
    gx::mxGLTranslatef(3, 0, 0);
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 3);
}

// FreeAll drops the texture stack's translation and makes model-view current again, which is why
// the next translation lands there.
TEST_F(mxGLMatrixTest, FreeAllStartsAgainFromIdentities) {
    gx::mxGLMatrixMode(gx::kMxGLTexture);
    gx::mxGLTranslatef(7, 0, 0);
    gx::mxGLFreeAll();
    gx::mxGLTranslatef(1, 0, 0);
    EXPECT_EQ(top(gx::kMxGLModelView).mat[12], 1);
    EXPECT_EQ(top(gx::kMxGLTexture).mat[12], 0);
}

}  // namespace
