/*
 * Seconds come from rendered frames over the sample rate when a rate is set, otherwise from
 * steady-clock time since start_.
 */
#include "platform/linux/AudioClock.h"

namespace gx::platform {

double AudioClock::seconds() const {
    if (sampleRate_ > 0) {
        return static_cast<double>(renderedFrames_) / sampleRate_;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace gx::platform
