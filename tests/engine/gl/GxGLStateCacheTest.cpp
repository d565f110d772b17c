/*
 * Tests the GL state cache functions, which forward a request to GL only when it differs from what
 * the cache last recorded. The functions cover the blend function, the current program, 2D texture
 * bindings per unit, the enabled vertex attribute arrays and the vertex array object. The fixture
 * owns a 16×16 headless context and invalidates the cache both in SetUp and in TearDown, so each
 * test starts with nothing recorded. GLCallCounter shows which requests reached GL, and glInteger
 * and attribArrayEnabled read GL state back to confirm that those calls took effect.
 */
#include "engine/gl/GxGLStateCache.h"

#include "platform/linux/HeadlessGLContext.h"
#include "tests/engine/gl/GLCallCounter.h"

#include <gtest/gtest.h>

namespace {

class GxGLStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context must be current before the cache is invalidated and before any GL call.
        ASSERT_TRUE(context_.create(16, 16));
        gx::gxGLInvalidateStateCache();
    }
    void TearDown() override { gx::gxGLInvalidateStateCache(); }

    // Reads one integer of GL state directly, bypassing the cache.
    static GLint glInteger(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Asks GL whether the array at `index` is enabled, independent of the cache's record.
    static bool attribArrayEnabled(GLuint index)
    {
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }

    gx::platform::HeadlessGLContext context_;
};

// The pair (ONE, ZERO) is handled as "no blending": it disables GL_BLEND without calling
// BlendFunc, so the BlendFunc count stays at 1. Any other pair enables blending and sets the
// factors, and a pair differing in a single factor counts as a new pair.
TEST_F(GxGLStateCacheTest, BlendFunctionReachesGLOnlyWhenThePairChanges)
{
    gx::testing::GLCallCounter calls;
    gx::gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gx::gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(calls.count("Enable"), 1);
    EXPECT_EQ(calls.count("BlendFunc"), 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);

    gx::gxGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(calls.count("Disable"), 1);
    EXPECT_EQ(calls.count("BlendFunc"), 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Only one factor differs: still a change.
    gx::gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(calls.count("BlendFunc"), 2);
    EXPECT_EQ(calls.count("Enable"), 2);
}

// Repeated use of the same program reaches GL once, and a different program reaches it again.
// Deleting through gxGLDeleteProgram clears the record only when the deleted program is the
// current one.
TEST_F(GxGLStateCacheTest, ProgramIsMadeCurrentOncePerChange)
{
    const GLuint first = glCreateProgram();
    const GLuint second = glCreateProgram();
    gx::testing::GLCallCounter calls;
    gx::gxGLUseProgram(first);
    gx::gxGLUseProgram(first);
    EXPECT_EQ(calls.count("UseProgram"), 1);
    gx::gxGLUseProgram(second);
    EXPECT_EQ(calls.count("UseProgram"), 2);

    // Deleting the current program forgets it, so using it (or any) reaches GL again.
    gx::gxGLDeleteProgram(second);
    EXPECT_EQ(calls.count("DeleteProgram"), 1);
    gx::gxGLUseProgram(first);
    EXPECT_EQ(calls.count("UseProgram"), 3);
    // Deleting another program than the current one keeps the cache.
    gx::gxGLDeleteProgram(glCreateProgram());
    gx::gxGLUseProgram(first);
    EXPECT_EQ(calls.count("UseProgram"), 3);
    // Cleans up; `second` was deleted above and the nameless third program at the line before.
    gx::gxGLDeleteProgram(first);
}

// Every request below repeats the value set before invalidation, yet each reaches GL once. (ONE,
// ZERO) shows up as one Disable, because that pair turns blending off.
TEST_F(GxGLStateCacheTest, InvalidatingMakesTheNextRequestReachGL)
{
    const GLuint program = glCreateProgram();
    gx::gxGLUseProgram(program);
    gx::gxGLBindTexture2D(0);
    gx::gxGLBlendFunc(GL_ONE, GL_ZERO);
    gx::gxGLInvalidateStateCache();

    gx::testing::GLCallCounter calls;
    gx::gxGLUseProgram(program);
    gx::gxGLBindTexture2D(0);
    gx::gxGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(calls.count("UseProgram"), 1);
    EXPECT_EQ(calls.count("BindTexture"), 1);
    EXPECT_EQ(calls.count("Disable"), 1);
    gx::gxGLDeleteProgram(program);
}

// Deleting the texture recorded for unit 0 clears that record. Binding the same name again then
// costs one BindTexture plus one ActiveTexture.
TEST_F(GxGLStateCacheTest, DeletingUnitZerosTextureForgetsIt)
{
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    gx::gxGLBindTexture2D(textures[0]);

    gx::testing::GLCallCounter calls;
    gx::gxGLBindTexture2D(textures[0]);
    EXPECT_EQ(calls.count("BindTexture"), 0);
    gx::gxGLDeleteTexture(textures[0]);
    EXPECT_EQ(calls.count("DeleteTextures"), 1);
    gx::gxGLBindTexture2D(textures[0]);
    EXPECT_EQ(calls.count("BindTexture"), 1);
    EXPECT_EQ(calls.count("ActiveTexture"), 1);

    // Only unit 0 is looked at: a texture cached on unit 1 stays cached after its deletion.
    gx::gxGLBindTexture2DN(1, textures[1]);
    gx::gxGLDeleteTexture(textures[1]);
    // Starts the count afresh, so only the last bind is checked.
    calls.reset();
    gx::gxGLBindTexture2DN(1, textures[1]);
    EXPECT_EQ(calls.count("BindTexture"), 0);
}

// Unit 1 was bound last and is active. The repeated unit-0 request is skipped entirely, so
// GL_ACTIVE_TEXTURE stays on unit 1. Code that relies on gxGLBindTexture2DN to select a unit
// cannot assume it did when the binding was already cached.
TEST_F(GxGLStateCacheTest, UnchangedBindDoesNotActivateItsUnit)
{
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    gx::gxGLBindTexture2DN(0, textures[1]);
    gx::gxGLBindTexture2DN(1, textures[0]);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);

    gx::testing::GLCallCounter calls;
    gx::gxGLBindTexture2DN(0, textures[1]);
    EXPECT_EQ(calls.total(), 0);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    glDeleteTextures(2, textures);
}

// kGxMaxCachedTextureUnits is one past the last cached unit. Both binds there reach GL, and the
// unit still becomes the active one.
TEST_F(GxGLStateCacheTest, UnitsBeyondTheCacheGoStraightToGL)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    gx::testing::GLCallCounter calls;
    gx::gxGLBindTexture2DN(gx::kGxMaxCachedTextureUnits, texture);
    gx::gxGLBindTexture2DN(gx::kGxMaxCachedTextureUnits, texture);
    EXPECT_EQ(calls.count("BindTexture"), 2);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), static_cast<GLint>(GL_TEXTURE0 + gx::kGxMaxCachedTextureUnits));
    glDeleteTextures(1, &texture);
}

// The cache diffs the requested flags against the enabled set. Position|Color enables two arrays,
// adding texture coordinates enables one more, and None disables all three. Indices 0 to 2 are the
// position, colour and texture-coordinate slots.
TEST_F(GxGLStateCacheTest, VertexAttribsChangeOnlyTheArraysThatDiffer)
{
    gx::testing::GLCallCounter calls;
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosition | gx::kGxVertexAttribFlagColor);
    EXPECT_EQ(calls.count("EnableVertexAttribArray"), 2);

    calls.reset();
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosColorTex);
    EXPECT_EQ(calls.count("EnableVertexAttribArray"), 1);
    EXPECT_EQ(calls.count("DisableVertexAttribArray"), 0);
    EXPECT_TRUE(attribArrayEnabled(gx::kGxVertexAttribTexCoords));

    calls.reset();
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagNone);
    EXPECT_EQ(calls.count("DisableVertexAttribArray"), 3);
    EXPECT_EQ(calls.count("EnableVertexAttribArray"), 0);
    for (GLuint index = 0; index < 3; ++index) {
        EXPECT_FALSE(attribArrayEnabled(index));
    }
}

// Enabling attribute arrays while a vertex array object is bound would change that object's state.
// The cache therefore unbinds it first (binding 0 is the second BindVertexArrayOES call), and it
// does so only when an object is actually bound.
TEST_F(GxGLStateCacheTest, VertexArrayObjectIsLeftBeforeAttribsChange)
{
    // The streamed message explains why the entry point is expected to be loaded if the assertion
    // fails.
    ASSERT_NE(gx::gxGL().GenVertexArraysOES, nullptr) << "Mesa offers GL_OES_vertex_array_object";
    GLuint vertexArray = 0;
    gx::gxGL().GenVertexArraysOES(1, &vertexArray);

    gx::testing::GLCallCounter calls;
    gx::gxGLBindVAO(vertexArray);
    gx::gxGLBindVAO(vertexArray);
    EXPECT_EQ(calls.count("BindVertexArrayOES"), 1);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING_OES), static_cast<GLint>(vertexArray));

    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosition);
    EXPECT_EQ(calls.count("BindVertexArrayOES"), 2);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING_OES), 0);
    gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosition);
    EXPECT_EQ(calls.count("BindVertexArrayOES"), 2);
    gx::gxGL().DeleteVertexArraysOES(1, &vertexArray);
}

}  // namespace
