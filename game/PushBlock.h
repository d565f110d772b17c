#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

class b2Fixture;

namespace oruk::sprites {

// A block the hero pushes: while the hero leans on one of its sides, the hero runs with the info's
// pushing animation. Two sensors on the block's left and right edges tell the sides.
class push : public commons::sprite::listener<16, LVPushInfo, character> {
public:
    static constexpr float kSensorHalfWidth = 0.2f;
    // Of the block's height: the sensors' half height and the height of their centres.
    static constexpr float kSensorHalfHeightRatio = 0.9f;
    static constexpr float kSensorCentreRatio = 0.45f;

    void postInit() override;
    void onCharacterBegin(b2Contact* contact, character* hero) override;
    void onCharacterEnd(b2Contact* contact, character* hero) override;
    // Also ends the push when Box2D destroys a contact that still touches (the hero moved off at
    // once, or a fixture of the pair went).
    void EndContact(b2Contact* contact) override;

    bool isPushing() const { return pushing_; }
    b2Fixture* leftSensor() const { return leftSensor_; }
    b2Fixture* rightSensor() const { return rightSensor_; }

private:
    bool touchesSide(b2Contact* contact, character* hero) const;

    bool pushing_ = false;
    b2Fixture* leftSensor_ = nullptr;   // owned by the body
    b2Fixture* rightSensor_ = nullptr;  // owned by the body
};

}  // namespace oruk::sprites
