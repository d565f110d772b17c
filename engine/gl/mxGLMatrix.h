#pragma once

#include "engine/gl/mxMat4.h"

// Process-wide model-view, projection and texture stacks standing in for the fixed-function matrix state.
// Created lazily by the first operation that needs them; main thread only.

namespace gx {

using mxGLMatrixModeValue = unsigned int;
// The values of GL_MODELVIEW, GL_PROJECTION and GL_TEXTURE.
constexpr mxGLMatrixModeValue kMxGLModelView = 0x1700;
constexpr mxGLMatrixModeValue kMxGLProjection = 0x1701;
constexpr mxGLMatrixModeValue kMxGLTexture = 0x1702;

// First call: three stacks holding one identity each, model-view current. Later calls do nothing.
void lazyInitializeMatrixStacks();
// Any value other than the three modes leaves the current stack unchanged.
void mxGLMatrixMode(mxGLMatrixModeValue mode);
void mxGLPushMatrix();
// Never removes a stack's last matrix, so the current top always exists.
void mxGLPopMatrix();
void mxGLLoadIdentity();
// top = top * matrix.
void mxGLMultMatrix(const mxMat4* matrix);
void mxGLTranslatef(float x, float y, float z);
// Copies the top of the mode's stack, current or not; an unknown mode leaves `out` untouched.
void mxGLGetMatrix(mxGLMatrixModeValue mode, mxMat4* out);
// Frees the stacks; the next operation starts again from three identities.
void mxGLFreeAll();

}  // namespace gx
