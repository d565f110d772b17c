#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// Every touch of the hero starts another sprite's movement along its path.
class path : public commons::sprite::listener<8, LVPathInfo, character> {
public:
    void onCharacterBegin(b2Contact* contact, character* hero) override;
};

}  // namespace oruk::sprites
