#pragma once

#include "game/Character.h"
#include "game/CountedListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A zone that hands its movement record to the hero on entry; the record stays in force after the
// hero leaves, until another zone replaces it. Entering plays the zone's sound only when the
// gravity direction or the jetpack mode changes.
class state : public commons::sprite::counted<2, LVCharacterStateInfo, character> {
protected:
    void onCharacterEnter(b2Contact* contact, character* hero) override;
};

}  // namespace oruk::sprites
