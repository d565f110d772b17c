#include "engine/content/GxQuadBuffers.h"

#include "engine/gl/GxGLStateCache.h"

namespace gx {

namespace {

constexpr GLsizei kVertexStride = sizeof(gxV3F_C4B_T2F);

}  // namespace

GLsizeiptr gxQuadBufferBytes(std::uint32_t quadCount)
{
    return static_cast<GLsizeiptr>(quadCount) * static_cast<GLsizeiptr>(sizeof(gxV3F_C4B_T2F_Quad));
}

GLsizeiptr gxQuadIndexBytes(std::uint32_t quadCount)
{
    return static_cast<GLsizeiptr>(quadCount) * kGxIndicesPerQuad * static_cast<GLsizeiptr>(sizeof(std::uint16_t));
}

const void* gxBufferOffset(std::size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

void gxSetQuadVertexAttributes(GLint positionComponents)
{
    gxGL().EnableVertexAttribArray(kGxVertexAttribPosition);
    gxGL().VertexAttribPointer(kGxVertexAttribPosition, positionComponents, GL_FLOAT, GL_FALSE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, vertices)));
    gxGL().EnableVertexAttribArray(kGxVertexAttribColor);
    gxGL().VertexAttribPointer(kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, colors)));
    gxGL().EnableVertexAttribArray(kGxVertexAttribTexCoords);
    gxGL().VertexAttribPointer(kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                               gxBufferOffset(offsetof(gxV3F_C4B_T2F, texCoords)));
}

}  // namespace gx
