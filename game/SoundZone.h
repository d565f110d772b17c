#pragma once

#include "game/Character.h"
#include "game/CountedListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A zone that starts its sound event when the hero enters, only the first time with
// "firstTimeOnly", and stops it when the hero leaves with "stopWhenLeaving".
class sound : public commons::sprite::counted<10, LVSoundInfo, character> {
public:
    // A zone cannot drive the background music: its "background" flag is logged and ignored.
    void postInit() override;

    unsigned eventId() const { return eventId_; }
    bool isArmed() const { return armed_; }

protected:
    void onCharacterEnter(b2Contact* contact, character* hero) override;
    void onCharacterLeave(b2Contact* contact) override;

private:
    bool armed_ = true;
    unsigned eventId_ = 0;
};

}  // namespace oruk::sprites
