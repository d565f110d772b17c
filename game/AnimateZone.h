#pragma once

#include "game/Character.h"
#include "game/CountedListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A zone that plays an animation on a sprite (itself when no target is named) when the hero enters,
// only the first time with "firstTimeOnly", and stops it when the hero leaves with "stopWhenLeaving".
class animate : public commons::sprite::counted<11, LVAnimateInfo, character> {
public:
    bool isArmed() const { return armed_; }

protected:
    void onCharacterEnter(b2Contact* contact, character* hero) override;
    void onCharacterLeave(b2Contact* contact) override;

private:
    GameSpriteBase* target();

    bool armed_ = true;
};

}  // namespace oruk::sprites
