/*
 * Sets the loop sound to the info's name while none is set, then runs the base update. When the
 * info names a motor parameter, the body's absolute angular velocity drives both that parameter
 * and the volume.
 */
#include "game/SoundEmitter.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace oruk::sprites {

void sound_emitter::update(float delta) {
    const LVSoundEmitterInfo* settings = info();
    if (loopSound().empty() && settings != nullptr) {
        setLoopSound(settings->name);
    }
    GameSpriteBase::update(delta);
    if (settings == nullptr || settings->motor.empty() || getBody() == nullptr) {
        return;
    }
    const float turning = std::fabs(getBody()->GetAngularVelocity());
    setLoopSoundParameters({{kVolumeParameter, turning}, {settings->motor, turning}});
}

}  // namespace oruk::sprites
