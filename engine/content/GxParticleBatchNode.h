#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxTexture2D;
class GxTextureAtlas;

// The shared atlas that batched particle systems keep their quads in. Particle systems only write
// quads into it and collapse the quads of particles that die; drawing the atlas is its owner's task.
class GxParticleBatchNode : public GxObject {
public:
    GxParticleBatchNode() = default;
    ~GxParticleBatchNode() override;

    GxTextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    void setTextureAtlas(GxTextureAtlas* textureAtlas);
    // The atlas's texture, or null without an atlas.
    GxTexture2D* getTexture() const;

    // Collapses the quad at the index to a point, so it draws nothing; an index beyond the atlas's
    // capacity is ignored.
    void disableParticle(std::uint32_t particleIndex);

private:
    GxTextureAtlas* textureAtlas_ = nullptr;  // retained
};

}  // namespace gx
