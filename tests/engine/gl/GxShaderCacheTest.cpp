/*
 * Exercises the shared GxShaderCache. Each default key must map to a linked program with
 * attributes at fixed indices, and drawing a full-framebuffer quad through each program shows how
 * its shader combines vertex colour, texture and uniforms. SetUp loads an orthographic projection
 * so vertex positions are framebuffer pixels, clears to transparent black and sets (ONE, ZERO) so
 * a draw replaces pixels without blending. `draw` follows the order drawing nodes use: use,
 * built-ins, attribute arrays, then one draw call. The last tests cover purging the cache and
 * programs that fail to link.
 */
#include "engine/gl/GxShaderCache.h"

#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/mxGLMatrix.h"
#include "tests/engine/gl/GLCallCounter.h"
#include "tests/engine/gl/GLContextFixture.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

using gx::GxGLProgram;
using gx::GxShaderCache;
using Pixel = gx::platform::HeadlessGLContext::Pixel;

// The engine's vertex record as GL reads it: position, normalised colour bytes, texture coordinates.
struct Vertex {
    // 3 floats (12 bytes) + 4 colour bytes + 2 floats (8 bytes) = 24. The static_assert below
    // confirms there is no padding, so sizeof(Vertex) is a correct stride.
    float x, y, z;
    std::uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "vertex records are 24 bytes");

// The nine keys the cache registers by default; both the linking test and the failure test walk
// all of them.
constexpr const char* kDefaultKeys[] = {
    gx::kGxShaderPositionTextureColor,  gx::kGxShaderPositionTextureColorAlphaTest,
    gx::kGxShaderPositionColor,         gx::kGxShaderPositionTexture,
    gx::kGxShaderPositionTextureUColor, gx::kGxShaderPositionTextureA8Color,
    gx::kGxShaderPositionUColor,        gx::kGxShaderPositionLengthTextureColor,
    gx::kGxShaderControlSwitch,
};

class GxShaderCacheTest : public gx::testing::GLContextFixture {
protected:
    void SetUp() override
    {
        GLContextFixture::SetUp();
        // Pixel coordinates: the orthographic projection of the whole framebuffer.
        gx::mxGLMatrixMode(gx::kMxGLProjection);
        gx::mxGLLoadIdentity();
        gx::mxMat4 orthographic;
        // Maps 0..kSize on x and y to clip space, so pixel (x, y) of the quad lands on framebuffer
        // pixel (x, y).
        gx::mxMat4OrthographicProjection(&orthographic, 0, kSize, 0, kSize, -1, 1);
        gx::mxGLMultMatrix(&orthographic);
        gx::mxGLMatrixMode(gx::kMxGLModelView);
        gx::mxGLLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Uses the state cache rather than raw GL, so the cache's record of the blend function
        // matches GL's.
        gx::gxGLBlendFunc(GL_ONE, GL_ZERO);
    }
    void TearDown() override
    {
        // Deleting through gxGLDeleteTexture clears the cache's unit-0 record. A later test may
        // get the same texture name back from GL, and a stale record would then skip its bind.
        for (GLuint texture : textures_) {
            gx::gxGLDeleteTexture(texture);
        }
        GLContextFixture::TearDown();
    }

    // Binding through the cache keeps its unit-0 record in step with GL. Alignment 1 is needed
    // because rows here are 1 to 8 bytes, not multiples of 4. Nearest filtering with clamping
    // makes each half of a 2-texel texture sample exactly one texel, and a non-mipmap min filter
    // keeps the texture complete without mipmaps.
    GLuint makeTexture(GLenum format, int width, int height, const std::vector<std::uint8_t>& texels)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        gx::gxGLBindTexture2D(texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, texels.data());
        textures_.push_back(texture);
        return texture;
    }

    // A quad over the whole framebuffer, texture coordinates running from `low` to `high`.
    static std::array<Vertex, 4> quad(std::array<std::uint8_t, 4> colour, float low = 0.0f, float high = 1.0f)
    {
        const float size = static_cast<float>(kSize);
        return {{
            {0, size, 0, colour[0], colour[1], colour[2], colour[3], low, high},
            {0, 0, 0, colour[0], colour[1], colour[2], colour[3], low, low},
            {size, size, 0, colour[0], colour[1], colour[2], colour[3], high, high},
            {size, 0, 0, colour[0], colour[1], colour[2], colour[3], high, low},
        }};
    }

    // Draws the quad the way drawing nodes do: use, built-ins, attribute arrays, one draw call.
    void draw(GxGLProgram* program, const std::array<Vertex, 4>& vertices, GLuint positionIndex = 0)
    {
        ASSERT_NE(program, nullptr);
        program->use();
        program->setUniformsForBuiltins();
        gx::gxGLEnableVertexAttribs(gx::kGxVertexAttribFlagPosColorTex);
        const auto* base = reinterpret_cast<const std::uint8_t*>(vertices.data());
        glVertexAttribPointer(positionIndex, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        if (positionIndex != 0) {
            glEnableVertexAttribArray(positionIndex);
        }
        glVertexAttribPointer(gx::kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              base + offsetof(Vertex, r));
        glVertexAttribPointer(gx::kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              base + offsetof(Vertex, u));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A tolerance of 1 absorbs rounding, for example 0.5 × 255 = 127.5 becoming 127 or 128.
    static void expectPixel(const Pixel& actual, const Pixel& expected, int tolerance = 1)
    {
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(actual[channel], expected[channel], tolerance)
                << "channel " << channel << " of (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                << int(actual[2]) << ", " << int(actual[3]) << ")";
        }
    }

    // Reads from the shared cache, which is built on first use.
    static GxGLProgram* program(const char* key) { return GxShaderCache::sharedShaderCache()->programForKey(key); }

    std::vector<GLuint> textures_;
};

// An unknown key and a null key both return nullptr rather than failing.
TEST_F(GxShaderCacheTest, AllNineDefaultsLinkUnderTheirKeys)
{
    for (const char* key : kDefaultKeys) {
        GxGLProgram* found = program(key);
        ASSERT_NE(found, nullptr) << key;
        GLint linked = GL_FALSE;
        glGetProgramiv(found->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << key;
        EXPECT_FALSE(found->usesTime()) << key;
    }
    EXPECT_EQ(program("ShaderNobodyRegistered"), nullptr);
    EXPECT_EQ(program(nullptr), nullptr);
}

// -1 means the program has no active attribute of that name.
TEST_F(GxShaderCacheTest, AttributesSitAtTheirFixedIndices)
{
    struct Case {
        const char* key;
        GLint position, color, texCoord;
    };
    const Case cases[] = {
        {gx::kGxShaderPositionTextureColor, 0, 1, 2},
        {gx::kGxShaderPositionTextureColorAlphaTest, 0, 1, 2},
        {gx::kGxShaderPositionColor, 0, 1, -1},
        {gx::kGxShaderPositionTexture, 0, -1, 2},
        {gx::kGxShaderPositionTextureUColor, 0, -1, 2},
        {gx::kGxShaderPositionTextureA8Color, 0, 1, 2},
        // The length program's texture coordinates are bound too, not left to the linker.
        {gx::kGxShaderPositionLengthTextureColor, 0, 1, 2},
        {gx::kGxShaderControlSwitch, 0, 1, 2},
    };
    for (const Case& testCase : cases) {
        const GLuint name = program(testCase.key)->getProgram();
        EXPECT_EQ(glGetAttribLocation(name, "a_position"), testCase.position) << testCase.key;
        EXPECT_EQ(glGetAttribLocation(name, "a_color"), testCase.color) << testCase.key;
        EXPECT_EQ(glGetAttribLocation(name, "a_texCoord"), testCase.texCoord) << testCase.key;
    }
    // The uniform-colour program has one attribute; its binding is made under another name.
    const GLuint uniformColour = program(gx::kGxShaderPositionUColor)->getProgram();
    GLint attributes = 0;
    glGetProgramiv(uniformColour, GL_ACTIVE_ATTRIBUTES, &attributes);
    EXPECT_EQ(attributes, 1);
    EXPECT_EQ(glGetAttribLocation(uniformColour, "aVertex"), -1);
}

// The textured program uses neither time nor randoms, so their locations are -1. Its sampler reads
// unit 0, and the untextured colour program has no sampler at all.
TEST_F(GxShaderCacheTest, BuiltinLocationsAndSamplerAreSet)
{
    GxGLProgram* textured = program(gx::kGxShaderPositionTextureColor);
    EXPECT_NE(textured->getUniformLocation(gx::kGxUniformMVPMatrix), -1);
    EXPECT_NE(textured->getUniformLocation(gx::kGxUniformSampler), -1);
    EXPECT_EQ(textured->getUniformLocation(gx::kGxUniformTime), -1);
    EXPECT_EQ(textured->getUniformLocation(gx::kGxUniformRandom01), -1);
    GLint unit = -1;
    glGetUniformiv(textured->getProgram(), textured->getUniformLocation(gx::kGxUniformSampler), &unit);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(program(gx::kGxShaderPositionColor)->getUniformLocation(gx::kGxUniformSampler), -1);
}

// Two opposite pixels show the quad covers the framebuffer edge to edge.
TEST_F(GxShaderCacheTest, PositionColorDrawsTheVertexColour)
{
    draw(program(gx::kGxShaderPositionColor), quad({10, 200, 30, 255}));
    expectPixel(context_.pixelAt(5, 5), {10, 200, 30, 255});
    expectPixel(context_.pixelAt(31, 31), {10, 200, 30, 255});
}

// Across 32 pixels, x = 4 samples the white texel and x = 28 the second texel. White × (255, 128,
// 255) gives the vertex colour. (200, 100, 50) × (1, 128/255, 1) gives (200, 50, 50).
TEST_F(GxShaderCacheTest, PositionTextureColorMultipliesVertexColourAndTexture)
{
    makeTexture(GL_RGBA, 2, 1, {255, 255, 255, 255, 200, 100, 50, 255});
    draw(program(gx::kGxShaderPositionTextureColor), quad({255, 128, 255, 255}));
    expectPixel(context_.pixelAt(4, 16), {255, 128, 255, 255});
    expectPixel(context_.pixelAt(28, 16), {200, 50, 50, 255});
}

// A blue clear shows what the discard leaves behind. The left texel has alpha 0 and is discarded,
// so its pixel stays blue; the right texel is opaque green and is drawn.
TEST_F(GxShaderCacheTest, AlphaTestDiscardsClearTexels)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    makeTexture(GL_RGBA, 2, 1, {255, 0, 0, 0, 0, 255, 0, 255});
    draw(program(gx::kGxShaderPositionTextureColorAlphaTest), quad({255, 255, 255, 255}));
    expectPixel(context_.pixelAt(4, 16), {0, 0, 255, 255});
    expectPixel(context_.pixelAt(28, 16), {0, 255, 0, 255});
}

// The vertex colour is all zeros, yet the texel appears unchanged, so this program ignores vertex
// colour.
TEST_F(GxShaderCacheTest, PositionTextureDrawsTheTextureAlone)
{
    makeTexture(GL_RGBA, 1, 1, {12, 34, 56, 78});
    draw(program(gx::kGxShaderPositionTexture), quad({0, 0, 0, 0}));
    expectPixel(context_.pixelAt(16, 16), {12, 34, 56, 78});
}

// A uniform targets the current program, so use() comes first. White × (1, 0.5, 0, 1) gives (255,
// 128, 0, 255).
TEST_F(GxShaderCacheTest, PositionTextureUColorTintsByTheUniform)
{
    makeTexture(GL_RGBA, 1, 1, {255, 255, 255, 255});
    GxGLProgram* tinted = program(gx::kGxShaderPositionTextureUColor);
    tinted->use();
    tinted->setUniformLocationWith4f(glGetUniformLocation(tinted->getProgram(), "u_color"), 1.0f, 0.5f, 0.0f, 1.0f);
    draw(tinted, quad({0, 0, 0, 0}));
    expectPixel(context_.pixelAt(16, 16), {255, 128, 0, 255});
}

// The alpha-only texel of 128 sets alpha, and the red vertex colour supplies the colour channels.
TEST_F(GxShaderCacheTest, A8ColorTakesOnlyAlphaFromTheTexture)
{
    makeTexture(GL_ALPHA, 1, 1, {128});
    draw(program(gx::kGxShaderPositionTextureA8Color), quad({255, 0, 0, 255}));
    expectPixel(context_.pixelAt(16, 16), {255, 0, 0, 128});
}

TEST_F(GxShaderCacheTest, UniformColourProgramDrawsItsColour)
{
    GxGLProgram* plain = program(gx::kGxShaderPositionUColor);
    plain->use();
    plain->setUniformLocationWith4f(glGetUniformLocation(plain->getProgram(), "u_color"), 0.0f, 1.0f, 1.0f, 1.0f);
    const GLint position = glGetAttribLocation(plain->getProgram(), "a_position");
    ASSERT_GE(position, 0);
    draw(plain, quad({0, 0, 0, 0}), static_cast<GLuint>(position));
    expectPixel(context_.pixelAt(16, 16), {0, 255, 255, 255});
}

// Alpha 128/255 ≈ 0.502 premultiplies red to 255 × 0.502 ≈ 128. Corner coordinates are near (±1,
// ±1), a length of about 1.41, which is outside the disc, so those pixels stay fully transparent.
TEST_F(GxShaderCacheTest, LengthTextureColorFillsTheUnitDiscWithPremultipliedColour)
{
    // Coordinates from -1 to 1: the centre lies inside the disc, the corners outside.
    draw(program(gx::kGxShaderPositionLengthTextureColor), quad({255, 0, 0, 128}, -1.0f, 1.0f));
    expectPixel(context_.pixelAt(16, 16), {128, 0, 0, 128});
    expectPixel(context_.pixelAt(0, 0), {0, 0, 0, 0});
    expectPixel(context_.pixelAt(31, 31), {0, 0, 0, 0});
}

// The texel's alpha 128 is applied twice: 0.502 × 0.502 ≈ 0.252, or 64 of 255. The green vertex
// colour times white gives (0, 255, 0).
TEST_F(GxShaderCacheTest, ControlSwitchMasksAlphaWithTheMaskTexture)
{
    // Texture and mask samplers both stay on unit 0, so the texture masks itself.
    makeTexture(GL_RGBA, 1, 1, {255, 255, 255, 128});
    draw(program(gx::kGxShaderControlSwitch), quad({0, 255, 0, 255}));
    expectPixel(context_.pixelAt(16, 16), {0, 255, 0, 64});
}

// A 16-pixel shift moves the quad's left edge to the framebuffer's middle, so x = 8 stays clear
// and x = 24 is covered. The push and pop keep the shift out of everything after this draw.
TEST_F(GxShaderCacheTest, ModelViewMovesTheDrawing)
{
    gx::mxGLPushMatrix();
    gx::mxGLTranslatef(16.0f, 0.0f, 0.0f);
    draw(program(gx::kGxShaderPositionColor), quad({255, 255, 255, 255}));
    gx::mxGLPopMatrix();
    expectPixel(context_.pixelAt(8, 16), {0, 0, 0, 0});
    expectPixel(context_.pixelAt(24, 16), {255, 255, 255, 255});
}

// The second identical draw finds the program current, the MVP bytes unchanged and the arrays
// enabled, so none of those calls reach GL.
TEST_F(GxShaderCacheTest, SecondDrawWithUnchangedStateUploadsNothing)
{
    GxGLProgram* colour = program(gx::kGxShaderPositionColor);
    draw(colour, quad({1, 2, 3, 255}));
    gx::testing::GLCallCounter calls;
    draw(colour, quad({1, 2, 3, 255}));
    EXPECT_EQ(calls.count("UseProgram"), 0);
    EXPECT_EQ(calls.count("UniformMatrix4fv"), 0);
    EXPECT_EQ(calls.count("EnableVertexAttribArray"), 0);
}

// Purging deletes the old GL program. The next sharedShaderCache call builds a new cache whose
// programs are valid.
TEST_F(GxShaderCacheTest, PurgeRebuildsEveryProgram)
{
    GxShaderCache* first = GxShaderCache::sharedShaderCache();
    const GLuint firstName = first->programForKey(gx::kGxShaderPositionColor)->getProgram();
    GxShaderCache::purgeSharedShaderCache();
    EXPECT_EQ(glIsProgram(firstName), GL_FALSE);
    GxShaderCache* second = GxShaderCache::sharedShaderCache();
    ASSERT_NE(second->programForKey(gx::kGxShaderPositionColor), nullptr);
    EXPECT_EQ(glIsProgram(second->programForKey(gx::kGxShaderPositionColor)->getProgram()), GL_TRUE);
}

// Reports every link as failed, whatever GL says.
void linkAlwaysFails(GLuint program, GLenum name, GLint* value)
{
    glGetProgramiv(program, name, value);
    if (name == GL_LINK_STATUS) {
        *value = GL_FALSE;
    }
}

// The failing table is in place while the cache builds its programs and is restored at once, so
// the lookups and teardown use real GL. Every key must then be absent.
TEST_F(GxShaderCacheTest, ProgramsThatFailToLinkAreNotRegistered)
{
    gx::GxGLFunctions failing = gx::gxGLDefaultFunctions();
    failing.GetProgramiv = linkAlwaysFails;
    gx::gxGLSetFunctions(failing);
    GxShaderCache* cache = GxShaderCache::sharedShaderCache();
    gx::gxGLSetFunctions(gx::gxGLDefaultFunctions());
    for (const char* key : kDefaultKeys) {
        EXPECT_EQ(cache->programForKey(key), nullptr) << key;
    }
}

}  // namespace
