#pragma once

#include "game/Character.h"
#include "game/CountedListener.h"
#include "levels/LVCustomInfo.h"

class b2Body;

namespace oruk::sprites {

// A piston turns the motors of the joints on its own body the other way when the hero steps on it,
// and, with "exitReset", back again when the hero leaves.
class piston : public commons::sprite::counted<15, LVPistonInfo, character> {
public:
    // Prismatic, revolute and wheel motors run the other way; other joints stay as they are.
    static void reverseMotors(b2Body* body);

    bool isArmed() const { return armed_; }

protected:
    void onCharacterEnter(b2Contact* contact, character* hero) override;
    void onCharacterLeave(b2Contact* contact) override;

private:
    void startEvent(const std::string& path);

    bool armed_ = true;
};

}  // namespace oruk::sprites
