/*
 * Keeps up to a fixed number of textured quads in CPU memory and draws a run of them with one
 * indexed call. Every slot gets six 16-bit indices making two triangles over its four vertices, so
 * any range of quads can be drawn by index offset. Edits change only the CPU copy and set a dirty
 * flag. The next draw then refills the vertex buffer from the first quad up to the end of that
 * draw, and clears the flag. A texture must be set up through initWithTexture before other calls,
 * with the GL context current.
 */
#include "engine/content/GxTextureAtlas.h"

#include "engine/content/GxQuadBuffers.h"
#include "engine/content/GxTexture2D.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/scene/GxDirector.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace gx {

namespace {

constexpr std::uint32_t kVerticesPerQuad = 4;
constexpr GLenum kWriteOnly = 0x88B9;  // GL_WRITE_ONLY_OES

}  // namespace

GxTextureAtlas::~GxTextureAtlas()
{
    // The buffers are deleted together; the check skips the GL call when neither was created.
    if (buffers_[0] != 0 || buffers_[1] != 0) {
        gxGL().DeleteBuffers(2, buffers_);
    }
    // The vertex array is deleted only if the extension's delete function exists.
    if (vertexArray_ != 0 && gxGL().DeleteVertexArraysOES != nullptr) {
        gxGL().DeleteVertexArraysOES(1, &vertexArray_);
    }
    gxGLBindVAO(0);
    gxReleaseIfHeld(texture_);
}

bool GxTextureAtlas::initWithTexture(GxTexture2D* texture, std::uint32_t capacity)
{
    // Vertex arrays are required, so the atlas is refused on a GL without them.
    if (capacity > kMaxCapacity || gxGL().GenVertexArraysOES == nullptr) {
        return false;
    }
    capacity_ = capacity;
    totalQuads_ = 0;
    gxReplaceRetained(texture_, texture);
    // On failure the retained texture is dropped again, leaving the atlas holding nothing.
    if (!allocate(capacity)) {
        gxReleaseIfHeld(texture_);
        texture_ = nullptr;
        return false;
    }
    fillIndices();
    setupVertexArray();
    dirty_ = true;
    return true;
}

bool GxTextureAtlas::allocate(std::uint32_t capacity)
{
    try {
        // resize keeps existing quads when growing or shrinking; new slots start zeroed.
        quads_.resize(capacity, gxV3F_C4B_T2F_Quad{});
        indices_.resize(static_cast<std::size_t>(capacity) * kGxIndicesPerQuad, 0);
    } catch (const std::bad_alloc&) {
        // Emptied on failure, so no half-grown vector is left behind.
        quads_ = {};
        indices_ = {};
        return false;
    }
    return true;
}

void GxTextureAtlas::fillIndices()
{
    for (std::uint32_t quad = 0; quad < capacity_; ++quad) {
        // For example, quad 2 starts at vertex 8 and gets indices 8, 9, 10, 11, 10, 9. The cast to
        // 16 bits is exact only while the capacity stays within kMaxCapacity.
        const auto first = static_cast<std::uint16_t>(quad * kVerticesPerQuad);
        std::uint16_t* indices = &indices_[static_cast<std::size_t>(quad) * kGxIndicesPerQuad];
        // Triangles (top-left, bottom-left, top-right) and (bottom-right, top-right, bottom-left).
        indices[0] = first;
        indices[1] = static_cast<std::uint16_t>(first + 1);
        indices[2] = static_cast<std::uint16_t>(first + 2);
        indices[3] = static_cast<std::uint16_t>(first + 3);
        indices[4] = static_cast<std::uint16_t>(first + 2);
        indices[5] = static_cast<std::uint16_t>(first + 1);
    }
}

void GxTextureAtlas::setupVertexArray()
{
    gxCreateQuadVertexArray(vertexArray_, buffers_, capacity_, quads_.data(), indices_.data(), 3);
}

void GxTextureAtlas::mapBuffers()
{
    // Unbinding the vertex array first keeps the element-array binding below from replacing the
    // index buffer recorded in the atlas's vertex array.
    gxGLBindVAO(0);
    gxGL().BindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // Both buffers are reallocated to the full capacity, which resizeCapacity relies on after a
    // size change.
    gxGL().BufferData(GL_ARRAY_BUFFER, gxQuadBufferBytes(capacity_), quads_.data(), GL_DYNAMIC_DRAW);
    gxGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    gxGL().BufferData(GL_ELEMENT_ARRAY_BUFFER, gxQuadIndexBytes(capacity_), indices_.data(), GL_STATIC_DRAW);
    gxGL().BindBuffer(GL_ARRAY_BUFFER, 0);
    gxGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

std::uint32_t GxTextureAtlas::getTotalQuads()
{
    return totalQuads_;
}

std::uint32_t GxTextureAtlas::getCapacity()
{
    return capacity_;
}

GxTexture2D* GxTextureAtlas::getTexture()
{
    return texture_;
}

void GxTextureAtlas::setTexture(GxTexture2D* texture)
{
    gxReplaceRetained(texture_, texture);
}

gxV3F_C4B_T2F_Quad* GxTextureAtlas::getQuads()
{
    // Marked dirty because the caller may write through the returned pointer.
    dirty_ = true;
    return quads_.data();
}

bool GxTextureAtlas::updateQuad(const gxV3F_C4B_T2F_Quad& quad, std::uint32_t index)
{
    if (index >= capacity_) {
        return false;
    }
    quads_[index] = quad;
    // Writing past the end extends the count over any gap: index 5 on an empty atlas makes the
    // total 6.
    totalQuads_ = std::max(totalQuads_, index + 1);
    dirty_ = true;
    return true;
}

bool GxTextureAtlas::insertQuad(const gxV3F_C4B_T2F_Quad& quad, std::uint32_t index)
{
    // An index equal to the count appends; a full atlas refuses even that.
    if (index > totalQuads_ || totalQuads_ >= capacity_) {
        return false;
    }
    // Shifts quads index to total − 1 up by one slot, moving backward so none is overwritten
    // before it is copied.
    std::copy_backward(quads_.begin() + index, quads_.begin() + totalQuads_, quads_.begin() + totalQuads_ + 1);
    quads_[index] = quad;
    ++totalQuads_;
    dirty_ = true;
    return true;
}

bool GxTextureAtlas::removeQuadAtIndex(std::uint32_t index)
{
    if (index >= totalQuads_) {
        return false;
    }
    // Shifts later quads down by one; the old last slot keeps its data but falls outside the
    // count.
    std::copy(quads_.begin() + index + 1, quads_.begin() + totalQuads_, quads_.begin() + index);
    --totalQuads_;
    dirty_ = true;
    return true;
}

void GxTextureAtlas::removeAllQuads()
{
    totalQuads_ = 0;
}

bool GxTextureAtlas::increaseTotalQuadsWith(std::uint32_t amount)
{
    // Cannot underflow, because the total never exceeds the capacity: with capacity 10 and 7
    // quads, at most 3 can be added.
    if (amount > capacity_ - totalQuads_) {
        return false;
    }
    totalQuads_ += amount;
    return true;
}

bool GxTextureAtlas::resizeCapacity(std::uint32_t newCapacity)
{
    if (newCapacity == capacity_) {
        return true;
    }
    // A capacity the 16-bit indices cannot address is refused with the atlas untouched.
    if (newCapacity > kMaxCapacity) {
        return false;
    }
    // Shrinking drops quads past the new end.
    totalQuads_ = std::min(totalQuads_, newCapacity);
    capacity_ = newCapacity;
    if (!allocate(newCapacity)) {
        // A failed allocation leaves an empty atlas of capacity 0 rather than sizes that disagree
        // with the vectors.
        quads_ = {};
        indices_ = {};
        capacity_ = 0;
        totalQuads_ = 0;
        return false;
    }
    fillIndices();
    mapBuffers();
    dirty_ = true;
    return true;
}

void GxTextureAtlas::drawQuads()
{
    drawNumberOfQuads(totalQuads_, 0);
}

void GxTextureAtlas::uploadQuads(std::uint32_t quadCount)
{
    const GLsizeiptr size = gxQuadBufferBytes(quadCount);
    gxGL().BindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // Orphaning: the GL may keep drawing from the old storage while we fill new storage.
    gxGL().BufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    // Falls back to BufferSubData when mapping is unavailable or the map fails.
    void* mapped = gxGL().MapBufferOES != nullptr ? gxGL().MapBufferOES(GL_ARRAY_BUFFER, kWriteOnly) : nullptr;
    if (mapped != nullptr) {
        std::memcpy(mapped, quads_.data(), static_cast<std::size_t>(size));
        gxGL().UnmapBufferOES(GL_ARRAY_BUFFER);
    } else {
        gxGL().BufferSubData(GL_ARRAY_BUFFER, 0, size, quads_.data());
    }
    gxGL().BindBuffer(GL_ARRAY_BUFFER, 0);
}

void GxTextureAtlas::drawNumberOfQuads(std::uint32_t count, std::uint32_t start)
{
    // Only quads the index buffer covers can be drawn.
    if (start >= capacity_) {
        return;
    }
    // Clamped to the slots that exist: capacity 10, start 8 and count 5 draw 2 quads.
    count = std::min(count, capacity_ - start);
    if (count == 0) {
        return;
    }
    gxGLBindTexture2D(texture_ != nullptr ? texture_->getName() : 0);
    if (dirty_) {
        // Uploads from quad 0 up to the end of this draw, since the buffer is filled from offset
        // 0.
        uploadQuads(start + count);
        dirty_ = false;
    }
    gxGLBindVAO(vertexArray_);
    // The offset is in bytes of the index buffer: start 3 gives 3 × 6 × 2 = 36.
    gxGL().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kGxIndicesPerQuad), GL_UNSIGNED_SHORT,
                        gxBufferOffset(static_cast<std::size_t>(start) * kGxIndicesPerQuad * sizeof(std::uint16_t)));
    // Counted once per draw call, however many quads it draws.
    ++gxDrawCount;
}

}  // namespace gx
