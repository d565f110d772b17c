#pragma once

#include "game/GameSprite.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A level sprite that carries a particle system named by its custom info.
class particle : public GameSprite<5, LVParticleInfo> {
public:
    std::string particleName() override;
    std::string particlePositionType() override;
    // Truncated toward zero.
    int particleZOrder() override;
};

}  // namespace oruk::sprites
