// The public bus handle's mixer calls. The levels and pauses set here reach the voices routed
// through the bus at the next update (Playback.h). Only buses handed to the game answer them.
#include <algorithm>
#include <cmath>

#include "soundbank/MixerObjects.h"
#include "soundkit/LiveHandles.h"

namespace soundkit {
namespace studio {

namespace {

// Loudest fader level accepted (about +12 dB); louder levels are clamped, not refused.
constexpr float kMaxFaderLevel = 4.0f;

}  // namespace

Result Bus::setFaderLevel(float level) {
    if (!LiveHandles<Bus>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (!std::isnan(level)) {
        faderLevel = std::clamp(level, 0.0f, kMaxFaderLevel);
    }
    return kResultOk;
}

Result Bus::getFaderLevel(float* level) const {
    if (!LiveHandles<Bus>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (level == nullptr) {
        return kResultInvalidArgument;
    }
    *level = faderLevel;
    return kResultOk;
}

Result Bus::setPaused(bool pause) {
    if (!LiveHandles<Bus>::contains(this)) {
        return kResultInvalidHandle;
    }
    paused = pause;
    return kResultOk;
}

Result Bus::getPaused(bool* pause) const {
    if (!LiveHandles<Bus>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (pause == nullptr) {
        return kResultInvalidArgument;
    }
    *pause = paused;
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
