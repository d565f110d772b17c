/*
 * Holds the retained atlas whose quads batched particle systems fill, and collapses the quad of a
 * particle that dies, so the dead quad draws nothing until it is used again.
 */
#include "engine/content/GxParticleBatchNode.h"

#include "engine/content/GxTextureAtlas.h"

namespace gx {

GxParticleBatchNode::~GxParticleBatchNode()
{
    gxReleaseIfHeld(textureAtlas_);
}

void GxParticleBatchNode::setTextureAtlas(GxTextureAtlas* textureAtlas)
{
    gxReplaceRetained(textureAtlas_, textureAtlas);
}

GxTexture2D* GxParticleBatchNode::getTexture() const
{
    return textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr;
}

void GxParticleBatchNode::disableParticle(std::uint32_t particleIndex)
{
    // Without an atlas, or for an index at or past the capacity, nothing is changed.
    if (textureAtlas_ == nullptr || particleIndex >= textureAtlas_->getCapacity()) {
        return;
    }
    gxV3F_C4B_T2F_Quad& quad = textureAtlas_->getQuads()[particleIndex];
    // Every corner is moved to (0, 0), so the quad has no area; its colours and texture
    // coordinates are kept.
    for (gxV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        corner->vertices.x = 0.0f;
        corner->vertices.y = 0.0f;
    }
}

}  // namespace gx
