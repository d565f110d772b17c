/*
 * Computes byte sizes for quad and index buffers and builds a vertex array object over them, using
 * the vertex array extension of GL ES 2. gxCreateQuadVertexArray binds the new vertex array first,
 * so the attribute pointers set by gxSetQuadVertexAttributes and the element buffer binding are
 * recorded inside it.
 */
#include "engine/content/GxQuadBuffers.h"

#include "engine/gl/GxGLStateCache.h"

namespace gx {

namespace {

// Bytes from one vertex to the next; each attribute reads at this stride, starting from its
// field's offset within a vertex.
constexpr GLsizei kVertexStride = sizeof(gxV3F_C4B_T2F);

}  // namespace

GLsizeiptr gxQuadBufferBytes(std::uint32_t quadCount)
{
    return static_cast<GLsizeiptr>(quadCount) * static_cast<GLsizeiptr>(sizeof(gxV3F_C4B_T2F_Quad));
}

GLsizeiptr gxQuadIndexBytes(std::uint32_t quadCount)
{
    // Six 16-bit indices per quad (two triangles): 100 quads need 100 * 6 * 2 = 1200 bytes.
    return static_cast<GLsizeiptr>(quadCount) * kGxIndicesPerQuad * static_cast<GLsizeiptr>(sizeof(std::uint16_t));
}

const void* gxBufferOffset(std::size_t offset)
{
    // With a buffer bound, attribute pointers take byte offsets into that buffer, passed as
    // pointers.
    return reinterpret_cast<const void*>(offset);
}

void gxSetQuadVertexAttributes(GLint positionComponents)
{
    gxGL().EnableVertexAttribArray(kGxVertexAttribPosition);
    gxGL().VertexAttribPointer(kGxVertexAttribPosition, positionComponents, GL_FLOAT, GL_FALSE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, vertices)));
    gxGL().EnableVertexAttribArray(kGxVertexAttribColor);
    // GL_TRUE normalises the colour bytes, so 0..255 reaches the shader as 0..1.
    gxGL().VertexAttribPointer(kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, colors)));
    gxGL().EnableVertexAttribArray(kGxVertexAttribTexCoords);
    gxGL().VertexAttribPointer(kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, texCoords)));
}

void gxCreateQuadVertexArray(GLuint& vertexArray, GLuint (&buffers)[2], std::uint32_t quadCount,
                             const gxV3F_C4B_T2F_Quad* quads, const std::uint16_t* indices,
                             GLint positionComponents)
{
    gxGL().GenVertexArraysOES(1, &vertexArray);
    // Bound before the attributes and element buffer are set, so those settings are stored in this
    // vertex array.
    gxGLBindVAO(vertexArray);
    gxGL().GenBuffers(2, buffers);

    gxGL().BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gxGL().BufferData(GL_ARRAY_BUFFER, gxQuadBufferBytes(quadCount), quads, GL_DYNAMIC_DRAW);
    gxSetQuadVertexAttributes(positionComponents);

    gxGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gxGL().BufferData(GL_ELEMENT_ARRAY_BUFFER, gxQuadIndexBytes(quadCount), indices, GL_STATIC_DRAW);

    // The vertex array keeps its buffers; leave it before clearing the bindings.
    gxGLBindVAO(0);
    gxGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gxGL().BindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace gx
