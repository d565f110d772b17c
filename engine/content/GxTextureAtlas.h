#pragma once

#include "engine/content/GxVertexTypes.h"
#include "engine/core/GxObject.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace gx {

class GxTexture2D;

// A growable array of quads sharing one texture, drawn with one indexed draw call. Quads are edited in
// memory; the vertex buffer is refreshed at the next draw after any change. Main thread only, with the
// GL context current.
class GxTextureAtlas : public GxObject {
public:
    // Quads that 16-bit indices can address (four vertices each).
    static constexpr std::uint32_t kMaxCapacity = 65536 / 4;

    GxTextureAtlas() = default;
    ~GxTextureAtlas() override;

    // False when the quads cannot be allocated or the capacity exceeds kMaxCapacity.
    bool initWithTexture(GxTexture2D* texture, std::uint32_t capacity);

    virtual std::uint32_t getTotalQuads();
    virtual std::uint32_t getCapacity();
    virtual GxTexture2D* getTexture();
    virtual void setTexture(GxTexture2D* texture);
    // The quads, for the caller to change in place: marks the vertex buffer stale.
    virtual gxV3F_C4B_T2F_Quad* getQuads();

    const std::uint16_t* getIndices() const { return indices_.data(); }

    // Copies the quad to the index (below the capacity), extending the total to cover it.
    bool updateQuad(const gxV3F_C4B_T2F_Quad& quad, std::uint32_t index);
    // Moves the quads from the index (at most the total) up by one and puts the quad there; needs a
    // free place.
    bool insertQuad(const gxV3F_C4B_T2F_Quad& quad, std::uint32_t index);
    // Moves the quads after the index (below the total) down by one.
    bool removeQuadAtIndex(std::uint32_t index);
    void removeAllQuads();
    // Counts more quads as in use, never beyond the capacity.
    bool increaseTotalQuadsWith(std::uint32_t amount);
    // Keeps the quads that fit. A capacity beyond kMaxCapacity is refused and changes nothing; an
    // allocation failure leaves the atlas empty with capacity 0.
    bool resizeCapacity(std::uint32_t newCapacity);

    void drawQuads();
    // Draws count quads from start with the texture bound; the caller has set program and blending.
    void drawNumberOfQuads(std::uint32_t count, std::uint32_t start);

private:
    // Allocates quads and indices for the capacity, keeping the quads that fit.
    bool allocate(std::uint32_t capacity);
    void fillIndices();
    void setupVertexArray();
    void mapBuffers();
    void uploadQuads(std::uint32_t quadCount);

    std::vector<std::uint16_t> indices_;  // 6 per quad of capacity
    GLuint vertexArray_ = 0;
    GLuint buffers_[2] = {0, 0};  // vertices, indices
    bool dirty_ = false;
    std::uint32_t totalQuads_ = 0;
    std::uint32_t capacity_ = 0;
    GxTexture2D* texture_ = nullptr;         // retained
    std::vector<gxV3F_C4B_T2F_Quad> quads_;  // one per quad of capacity
};

}  // namespace gx
