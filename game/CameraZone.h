#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// Every touch of the hero gives the camera observers this zone's camera settings.
class camera : public commons::sprite::listener<13, LVCameraInfo, character> {
public:
    void onCharacterBegin(b2Contact* contact, character* hero) override;
};

}  // namespace oruk::sprites
