#pragma once

#include "engine/content/GxVertexTypes.h"
#include "engine/gl/GxGLFunctions.h"

#include <cstddef>
#include <cstdint>

namespace gx {

constexpr std::uint32_t kGxIndicesPerQuad = 6;

// Sizes and layout of the quad and index buffers shared by the texture atlas and the particle renderer.
GLsizeiptr gxQuadBufferBytes(std::uint32_t quadCount);
GLsizeiptr gxQuadIndexBytes(std::uint32_t quadCount);
const void* gxBufferOffset(std::size_t offset);

// Points the three vertex attributes at the bound array buffer of quads. Particles lie in their node's
// plane and read only x and y of a position (2 components); atlases read all three.
void gxSetQuadVertexAttributes(GLint positionComponents);

// Makes a vertex array over two new buffers, the quads (rewritten often) with their vertex attributes
// and the indices (written once), and leaves nothing bound.
void gxCreateQuadVertexArray(GLuint& vertexArray, GLuint (&buffers)[2], std::uint32_t quadCount,
                             const gxV3F_C4B_T2F_Quad* quads, const std::uint16_t* indices,
                             GLint positionComponents);

}  // namespace gx
