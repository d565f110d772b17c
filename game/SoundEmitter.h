#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

namespace oruk::sprites {

// A positional loop whose volume follows how fast the emitter's body turns: a mill wheel, a motor.
class sound_emitter : public oruk::commons::sprite::listener<17, LVSoundEmitterInfo, character> {
public:
    static constexpr const char* kVolumeParameter = "Volume";

    void update(float delta) override;
};

}  // namespace oruk::sprites
