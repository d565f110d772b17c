/*
 * Reads the particle system's name, position type and z order from the sprite's custom info;
 * without info these are empty strings and 0.
 */
#include "game/ParticleSprite.h"

#include "levels/LVDocumentValues.h"

namespace oruk::sprites {

std::string particle::particleName() {
    return info() != nullptr ? info()->name : std::string();
}

std::string particle::particlePositionType() {
    return info() != nullptr ? info()->type : std::string();
}

int particle::particleZOrder() {
    return info() != nullptr ? lvvalues::heldToInt(info()->zOrder) : 0;
}

}  // namespace oruk::sprites
