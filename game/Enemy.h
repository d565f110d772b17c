#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

#include <string>

namespace oruk::sprites {

// An object that hurts the hero on the first touch of its life; a static or kinematic one then lets
// the hero through the fixture that was hit. It may carry a positional loop and particles.
class enemy : public commons::sprite::listener<3, LVEnemyInfo, character> {
public:
    void update(float delta) override;
    std::string particleName() override;
    std::string particlePositionType() override;
    int particleZOrder() override;

    void onCharacterBegin(b2Contact* contact, character* hero) override;
    // Never lowers the count: an enemy is spent for good.
    void onCharacterEnd(b2Contact*, character*) override {}

    bool isSpent() const { return contactCount_ > 0; }

private:
    int contactCount_ = 0;
};

}  // namespace oruk::sprites
