#pragma once

#include "engine/content/GxParticleSystem.h"
#include "engine/content/GxVertexTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace gx {

// Draws every live particle as one textured, coloured, optionally rotated square, from a vertex and an
// index buffer of its own, in one indexed draw call per frame. Needs the GL context current.
class GxParticleSystemQuad : public GxParticleSystem {
public:
    // Quads that 16-bit indices can address (four vertices each): the most particles a system holds.
    static constexpr std::uint32_t kMaxParticles = 65536 / 4;

    GxParticleSystemQuad() = default;
    ~GxParticleSystemQuad() override;

    // From a definition file; null when it does not load.
    static GxParticleSystemQuad* create(const char* plistFile);
    // Empty, with the default number of particles.
    static GxParticleSystemQuad* create();

    // Capacities beyond kMaxParticles are cut to it.
    bool initWithTotalParticles(std::uint32_t numberOfParticles) override;
    // The texture rectangle in points, mapped onto every quad.
    void initTexCoordsWithRect(const GxRect& pointRect);
    void setTextureWithRect(GxTexture2D* texture, const GxRect& rect);
    // Maps the whole texture; null drops the texture (nothing is drawn).
    void setTexture(GxTexture2D* texture) override;

    void draw() override;
    void setBatchNode(GxParticleBatchNode* batchNode) override;
    // Growing past the allocated capacity loses the live particles; either way the system restarts.
    // Capacities beyond kMaxParticles are cut to it.
    void setTotalParticles(std::uint32_t totalParticles) override;
    void updateQuadWithParticle(gxParticle* particle, const GxPoint& newPosition) override;
    void postStep() override;

    // For inspection; empty while batched.
    const std::vector<gxV3F_C4B_T2F_Quad>& getQuads() const { return quads_; }
    const std::vector<std::uint16_t>& getIndices() const { return indices_; }

private:
    bool allocMemory();
    void initIndices();
    void setupVBOandVAO();
    void deleteBuffers();
    // The quads the particles write: this system's own, or its run in the batch node's atlas.
    gxV3F_C4B_T2F_Quad* quadsInUse();

    std::vector<gxV3F_C4B_T2F_Quad> quads_;
    std::vector<std::uint16_t> indices_;
    GLuint VAOname_ = 0;
    GLuint buffersVBO_[2] = {0, 0};  // vertices, indices
};

}  // namespace gx
