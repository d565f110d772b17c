#include "game/ParticleSprite.h"

namespace oruk::sprites {

std::string particle::particleName() {
    return info() != nullptr ? info()->name : std::string();
}

std::string particle::particlePositionType() {
    return info() != nullptr ? info()->type : std::string();
}

int particle::particleZOrder() {
    return info() != nullptr ? static_cast<int>(info()->zOrder) : 0;
}

}  // namespace oruk::sprites
