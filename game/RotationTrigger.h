#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// Every touch of the hero sets another sprite's body spinning at the info's angular velocity.
class rotation : public commons::sprite::listener<9, LVRotationInfo, character> {
public:
    void onCharacterBegin(b2Contact* contact, character* hero) override;
};

}  // namespace oruk::sprites
