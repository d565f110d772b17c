/*
 * Tests GxGLProgram against a live GL context supplied by GLContextFixture. The flow covered is
 * building a program from source strings, binding the position attribute, linking, filling the
 * built-in uniforms, and skipping uniform uploads whose bytes match the value already cached for
 * that location. Each test builds through `build`, which keeps the program in `program_` so
 * TearDown can release it. TearDown also clears the shader time source, so a lambda installed by
 * one test is never called by a later one. GLCallCounter objects count GL entry points by name
 * from the moment they are made, so setup calls made before them are not counted.
 */
#include "engine/gl/GxGLProgram.h"

#include "engine/gl/mxGLMatrix.h"
#include "tests/engine/gl/GLCallCounter.h"
#include "tests/engine/gl/GLContextFixture.h"

#include <cmath>
#include <cstdlib>

namespace {

using gx::GxGLProgram;

// Every time and random built-in feeds v_time, and the fragment stage writes v_time out. That
// keeps each uniform active after linking, so its location is not -1 and usesTime() reports true.
constexpr const char* kTimeVertex = R"(
attribute vec4 a_position;
varying vec4 v_time;
void main()
{
    v_time = GX_Time + GX_SinTime + GX_CosTime + GX_Random01;
    gl_Position = GX_MVPMatrix * a_position;
}
)";
// Reading v_time here is what keeps the vertex stage's sum, and so every built-in in it, live.
constexpr const char* kTimeFragment = R"(
varying vec4 v_time;
void main()
{
    gl_FragColor = v_time;
}
)";

class GxGLProgramTest : public gx::testing::GLContextFixture {
protected:
    // The time source is cleared before anything else so that a capturing test's state is never
    // read after the test ends.
    void TearDown() override
    {
        gx::gxSetShaderTimeSource(nullptr);
        // LinkFailureIsReported sets `program_` directly instead of calling `build`, so its
        // program is released here too.
        if (program_ != nullptr) {
            program_->release();
        }
        GLContextFixture::TearDown();
    }

    // EXPECT rather than ASSERT lets a failed compile or link be recorded while the test still
    // returns a program. The attribute is bound before link() because bindings only take effect at
    // link time, and updateUniforms() comes after it because uniform locations exist only in a
    // linked program.
    GxGLProgram* build(const char* vertex, const char* fragment)
    {
        program_ = new GxGLProgram();
        EXPECT_TRUE(program_->initWithVertexShaderByteArray(vertex, fragment));
        program_->addAttribute(gx::kGxAttributeNamePosition, gx::kGxVertexAttribPosition);
        EXPECT_TRUE(program_->link());
        program_->updateUniforms();
        return program_;
    }

    // glGetUniformfv writes only as many floats as the uniform holds: 16 for a mat4, 4 for a vec4.
    // The rest of the zero-filled array stays 0.
    std::array<float, 16> readUniform(GLint location) const
    {
        std::array<float, 16> values{};
        glGetUniformfv(program_->getProgram(), location, values.data());
        return values;
    }

    GxGLProgram* program_ = nullptr;
};

// Walks the upload cache. Two identical 4f calls reach GL once, and changing the last component
// from 0.4 to 0.5 reaches it again. A later 4fv call carrying the same four floats makes no
// Uniform4fv call, because the cache compares the bytes stored per location whichever setter
// stored them.
TEST_F(GxGLProgramTest, SameValueTwiceUploadsOnceAndAChangeUploadsAgain)
{
    GxGLProgram* program = build(kTimeVertex, kTimeFragment);
    // Uniform calls act on the current program, so it is made current before any value is set.
    program->use();
    const GLint location = glGetUniformLocation(program->getProgram(), "GX_Random01");
    ASSERT_NE(location, -1);
    gx::testing::GLCallCounter calls;
    program->setUniformLocationWith4f(location, 0.1f, 0.2f, 0.3f, 0.4f);
    program->setUniformLocationWith4f(location, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(calls.count("Uniform4f"), 1);
    program->setUniformLocationWith4f(location, 0.1f, 0.2f, 0.3f, 0.5f);
    EXPECT_EQ(calls.count("Uniform4f"), 2);
    EXPECT_FLOAT_EQ(readUniform(location)[3], 0.5f);

    const float values[4] = {0.1f, 0.2f, 0.3f, 0.5f};
    program->setUniformLocationWith4fv(location, values, 1);
    EXPECT_EQ(calls.count("Uniform4fv"), 0);
}

// Location -1, which glGetUniformLocation returns for an absent name, is refused before both the
// cache and GL: updateUniformLocation returns false and no GL call of any kind is counted.
TEST_F(GxGLProgramTest, AbsentUniformNeverReachesGLNorTheCache)
{
    GxGLProgram* program = build(kTimeVertex, kTimeFragment);
    gx::testing::GLCallCounter calls;
    const int value = 3;
    EXPECT_FALSE(program->updateUniformLocation(-1, &value, sizeof(value)));
    program->setUniformLocationWith1i(-1, 3);
    program->setUniformLocationWith4f(-1, 1, 2, 3, 4);
    EXPECT_EQ(calls.total(), 0);
}

// updateUniformLocation returns true when the value stored for a location changes. Tracing
// location 7: 4 bytes are new (true), 64 bytes differ in size (true), the same 64 bytes again
// (false), 4 bytes replace the 64 (true), the same 4 again (false).
TEST_F(GxGLProgramTest, ValueOfAnotherSizeReplacesTheCachedOne)
{
    GxGLProgram* program = build(kTimeVertex, kTimeFragment);
    const std::uint8_t small[4] = {1, 2, 3, 4};
    std::uint8_t large[64];
    for (int index = 0; index < 64; ++index) {
        large[index] = static_cast<std::uint8_t>(index + 1);
    }
    // The first four bytes agree: only the size tells the values apart.
    EXPECT_TRUE(program->updateUniformLocation(7, small, sizeof(small)));
    EXPECT_TRUE(program->updateUniformLocation(7, large, sizeof(large)));
    EXPECT_FALSE(program->updateUniformLocation(7, large, sizeof(large)));
    EXPECT_TRUE(program->updateUniformLocation(7, small, sizeof(small)));
    EXPECT_FALSE(program->updateUniformLocation(7, small, sizeof(small)));
}

// With t = 2.0 s, the GX_Time expectations are t/10, t, 2t and 4t. The checked sine components are
// t/8, t/2 and sin t, and the last cosine component is cos t. The projection scales x by 2 and the
// model-view translates by (3, 4), so the combined matrix can be checked element by element.
TEST_F(GxGLProgramTest, BuiltinsCarryMatricesTimeAndRandomNumbers)
{
    GxGLProgram* program = build(kTimeVertex, kTimeFragment);
    ASSERT_TRUE(program->usesTime());
    // Frame 120 at 1/60 s.
    gx::gxSetShaderTimeSource([] { return static_cast<float>(120.0 * (1.0 / 60.0)); });

    gx::mxGLMatrixMode(gx::kMxGLProjection);
    gx::mxGLLoadIdentity();
    gx::mxMat4 scale{};
    gx::mxMat4Identity(&scale);
    scale.mat[0] = 2.0f;
    gx::mxGLMultMatrix(&scale);
    gx::mxGLMatrixMode(gx::kMxGLModelView);
    gx::mxGLLoadIdentity();
    gx::mxGLTranslatef(3.0f, 4.0f, 0.0f);

    // The four expected randoms are drawn from seed 7, and then the seed is reset so
    // setUniformsForBuiltins draws the same four values in the same order. Dividing by 2^31 keeps
    // each value in [0, 1).
    std::srand(7);
    const float random[4] = {std::rand() / 2147483648.0f, std::rand() / 2147483648.0f, std::rand() / 2147483648.0f,
                             std::rand() / 2147483648.0f};
    std::srand(7);
    program->use();
    program->setUniformsForBuiltins();

    const auto time = readUniform(program->getUniformLocation(gx::kGxUniformTime));
    EXPECT_FLOAT_EQ(time[0], 0.2f);
    EXPECT_FLOAT_EQ(time[1], 2.0f);
    EXPECT_FLOAT_EQ(time[2], 4.0f);
    EXPECT_FLOAT_EQ(time[3], 8.0f);
    const auto sine = readUniform(program->getUniformLocation(gx::kGxUniformSinTime));
    EXPECT_FLOAT_EQ(sine[0], 0.25f);
    EXPECT_FLOAT_EQ(sine[2], 1.0f);
    EXPECT_FLOAT_EQ(sine[3], std::sin(2.0f));
    const auto cosine = readUniform(program->getUniformLocation(gx::kGxUniformCosTime));
    EXPECT_FLOAT_EQ(cosine[3], std::cos(2.0f));
    const auto randoms = readUniform(program->getUniformLocation(gx::kGxUniformRandom01));
    for (int index = 0; index < 4; ++index) {
        EXPECT_FLOAT_EQ(randoms[index], random[index]);
        EXPECT_GE(randoms[index], 0.0f);
        EXPECT_LT(randoms[index], 1.0f);
    }
    // MVP = P × MV: the x translation is doubled by the projection's scale.
    const auto mvp = readUniform(program->getUniformLocation(gx::kGxUniformMVPMatrix));
    // The matrix is column-major. Element 0 is the x scale of 2, element 12 is the x translation 3
    // × 2 = 6, and element 13 is the y translation 4, which the projection leaves unscaled.
    EXPECT_FLOAT_EQ(mvp[0], 2.0f);
    EXPECT_FLOAT_EQ(mvp[12], 6.0f);
    EXPECT_FLOAT_EQ(mvp[13], 4.0f);
}

// Incremented by the captureless time source below, so the test can see whether the program ever
// asked for the time.
int timeRequests = 0;

// The shaders here reference only GX_MVPMatrix. usesTime() is therefore false, and filling the
// built-ins must not call the installed time source even once.
TEST_F(GxGLProgramTest, ProgramWithoutTimeNeverAsksForIt)
{
    timeRequests = 0;
    gx::gxSetShaderTimeSource([] {
        ++timeRequests;
        return 1.0f;
    });
    GxGLProgram* program = build("attribute vec4 a_position;\nvoid main() { gl_Position = GX_MVPMatrix * a_position; }\n",
                                 "void main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_FALSE(program->usesTime());
    program->setUniformsForBuiltins();
    EXPECT_EQ(timeRequests, 0);
}

// Each stage compiles on its own, so initialisation is asserted to succeed; only link() may fail.
// `program_` is set so that TearDown releases the half-built program.
TEST_F(GxGLProgramTest, LinkFailureIsReported)
{
    program_ = new GxGLProgram();
    // The stages disagree on the varying's type, which only the linker sees.
    ASSERT_TRUE(program_->initWithVertexShaderByteArray(
        "attribute vec4 a_position;\nvarying vec3 v_value;\nvoid main() { v_value = a_position.xyz; gl_Position = a_position; }\n",
        "varying vec4 v_value;\nvoid main() { gl_FragColor = v_value; }\n"));
    EXPECT_FALSE(program_->link());
}

}  // namespace
