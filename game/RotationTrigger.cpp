#include "game/RotationTrigger.h"

#include <box2d/b2_body.h>

namespace oruk::sprites {

void rotation::onCharacterBegin(b2Contact*, character*) {
    GameSpriteBase* target = info() != nullptr ? spriteWithUniqueName(info()->targetName) : nullptr;
    if (target != nullptr && target->getBody() != nullptr) {
        target->getBody()->SetAngularVelocity(info()->angularVelocity);
    }
}

}  // namespace oruk::sprites
