/*
 * Keeps a process-wide record of the GL state last set through these functions: the current
 * program, textures on the first texture units, the blend factors, the bound vertex array and
 * three attribute arrays. Each function calls GL only when a request differs from that record. The
 * record is accurate only while every such change goes through here. After GL state changes behind
 * its back, gxGLInvalidateStateCache resets the record so the next requests reach GL again.
 */
#include "engine/gl/GxGLStateCache.h"

#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/mxGLMatrix.h"

namespace gx {

namespace {

// "Nothing known": no real name has all bits set, so the first request of any value reaches GL.
constexpr GLuint kUnknownName = static_cast<GLuint>(-1);
// Same idea for the blend factors: the first gxGLBlendFunc always reaches GL.
constexpr GLenum kUnknownFactor = static_cast<GLenum>(-1);

struct StateCache {
    GLuint currentProgram = kUnknownName;
    GLuint boundTextures[kGxMaxCachedTextureUnits];
    GLenum blendSource = kUnknownFactor;
    GLenum blendDestination = kUnknownFactor;
    // These start at GL's own defaults: no vertex array bound and every attribute array disabled.
    // Requests that match those defaults are skipped from the start.
    GLuint vertexArray = 0;
    bool positionArrayEnabled = false;
    bool colorArrayEnabled = false;
    bool texCoordsArrayEnabled = false;

    StateCache()
    {
        for (GLuint& texture : boundTextures) {
            texture = kUnknownName;
        }
    }
};

StateCache& cache()
{
    static StateCache state;
    return state;
}

void setAttribArray(GLuint index, bool enabled, bool& cached)
{
    if (enabled != cached) {
        if (enabled) {
            gxGL().EnableVertexAttribArray(index);
        } else {
            gxGL().DisableVertexAttribArray(index);
        }
        cached = enabled;
    }
}

}  // namespace

void gxGLInvalidateStateCache()
{
    mxGLFreeAll();
    // Replaces the record with a fresh one: program, textures and blend unknown, vertex array and
    // attribute arrays back at their defaults.
    cache() = StateCache();
}

void gxGLUseProgram(GLuint program)
{
    if (program != cache().currentProgram) {
        cache().currentProgram = program;
        gxGL().UseProgram(program);
    }
}

void gxGLDeleteProgram(GLuint program)
{
    if (program == cache().currentProgram) {
        // GL may reuse a deleted name, so forgetting it makes the next use of any program call
        // UseProgram.
        cache().currentProgram = kUnknownName;
    }
    gxGL().DeleteProgram(program);
}

void gxGLBlendFunc(GLenum sourceFactor, GLenum destinationFactor)
{
    StateCache& state = cache();
    if (sourceFactor == state.blendSource && destinationFactor == state.blendDestination) {
        return;
    }
    state.blendSource = sourceFactor;
    state.blendDestination = destinationFactor;
    // GL_ONE with GL_ZERO writes the source unchanged, so blending is switched off instead of set
    // to that function.
    if (sourceFactor == GL_ONE && destinationFactor == GL_ZERO) {
        gxGL().Disable(GL_BLEND);
    } else {
        gxGL().Enable(GL_BLEND);
        gxGL().BlendFunc(sourceFactor, destinationFactor);
    }
}

void gxGLBindTexture2D(GLuint texture)
{
    gxGLBindTexture2DN(0, texture);
}

void gxGLBindTexture2DN(GLuint textureUnit, GLuint texture)
{
    // Units past the cached count always reach GL and leave the record untouched. The active unit
    // itself is not recorded, so each real bind also selects its unit.
    if (textureUnit < kGxMaxCachedTextureUnits) {
        GLuint& cached = cache().boundTextures[textureUnit];
        if (cached == texture) {
            return;
        }
        cached = texture;
    }
    gxGL().ActiveTexture(GL_TEXTURE0 + textureUnit);
    gxGL().BindTexture(GL_TEXTURE_2D, texture);
}

void gxGLDeleteTexture(GLuint texture)
{
    if (texture == cache().boundTextures[0]) {
        cache().boundTextures[0] = kUnknownName;
    }
    gxGL().DeleteTextures(1, &texture);
}

void gxGLBindVAO(GLuint vertexArray)
{
    if (vertexArray != cache().vertexArray) {
        cache().vertexArray = vertexArray;
        // When the extension is missing, the record still changes, so later requests compare
        // against the requested name.
        if (gxGL().BindVertexArrayOES != nullptr) {
            gxGL().BindVertexArrayOES(vertexArray);
        }
    }
}

void gxGLEnableVertexAttribs(unsigned int flags)
{
    StateCache& state = cache();
    // Unbinding any vertex array first keeps the enables below from being recorded into that
    // vertex array's state.
    if (state.vertexArray != 0) {
        state.vertexArray = 0;
        if (gxGL().BindVertexArrayOES != nullptr) {
            gxGL().BindVertexArrayOES(0);
        }
    }
    setAttribArray(kGxVertexAttribPosition, (flags & kGxVertexAttribFlagPosition) != 0, state.positionArrayEnabled);
    setAttribArray(kGxVertexAttribColor, (flags & kGxVertexAttribFlagColor) != 0, state.colorArrayEnabled);
    setAttribArray(kGxVertexAttribTexCoords, (flags & kGxVertexAttribFlagTexCoords) != 0,
                   state.texCoordsArrayEnabled);
}

void gxGLEnable(unsigned int /*flags*/) {}

void gxSetProjectionMatrixDirty() {}

}  // namespace gx
