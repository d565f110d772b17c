/*
 * Starts the path movement of the sprite named by the info's target when the hero begins touching.
 */
#include "game/PathTrigger.h"

namespace oruk::sprites {

void path::onCharacterBegin(b2Contact*, character*) {
    GameSpriteBase* target = info() != nullptr ? spriteWithUniqueName(info()->targetName) : nullptr;
    if (target != nullptr) {
        target->startPathMovement();
    }
}

}  // namespace oruk::sprites
