#pragma once

#include <GLES2/gl2.h>

namespace gx {

// Vertex attribute indices of every program.
constexpr GLuint kGxVertexAttribPosition = 0;
constexpr GLuint kGxVertexAttribColor = 1;
constexpr GLuint kGxVertexAttribTexCoords = 2;

// Flags of gxGLEnableVertexAttribs, in the order of the indices above.
constexpr unsigned int kGxVertexAttribFlagNone = 0;
constexpr unsigned int kGxVertexAttribFlagPosition = 1;
constexpr unsigned int kGxVertexAttribFlagColor = 2;
constexpr unsigned int kGxVertexAttribFlagTexCoords = 4;
constexpr unsigned int kGxVertexAttribFlagPosColorTex = 7;

// Texture units whose bound texture the cache remembers.
constexpr GLuint kGxMaxCachedTextureUnits = 16;

// The GL state cache: the last value the engine gave to each piece of state it sets over and over.
// GL is called only when a request differs from the cached value, so all engine code must change
// these pieces of state through here. Main thread only, with the GL context current.

// Frees the matrix stacks and forgets every cached value; call whenever GL state may have changed
// behind the cache (a new context).
void gxGLInvalidateStateCache();
void gxGLUseProgram(GLuint program);
// Forgets the program when it is the current one, then deletes it.
void gxGLDeleteProgram(GLuint program);
// (GL_ONE, GL_ZERO) disables blending; any other pair enables it with these factors.
void gxGLBlendFunc(GLenum sourceFactor, GLenum destinationFactor);
void gxGLBindTexture2D(GLuint texture);
// Binds on the unit, activating it only when the unit's texture changes. Units beyond the cached
// ones are passed straight to GL.
void gxGLBindTexture2DN(GLuint textureUnit, GLuint texture);
// Forgets the texture when unit 0 holds it, then deletes it.
void gxGLDeleteTexture(GLuint texture);
void gxGLBindVAO(GLuint vertexArray);
// Leaves any vertex array object, then enables exactly the attribute arrays named by the flags.
void gxGLEnableVertexAttribs(unsigned int flags);
// Server-state flags before a draw: nothing to do on this GL.
void gxGLEnable(unsigned int flags);
// Called after every projection change: nothing depends on it.
void gxSetProjectionMatrixDirty();

}  // namespace gx
