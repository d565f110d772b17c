/*
 * Uploads interleaved 16-bit PCM once into an OpenAL buffer that the clip owns, and deletes that
 * buffer on destruction with its context made current. When there is no context, the layout is not
 * mono or stereo, there are no frames, the frequency is not positive, the data exceeds ALsizei, or
 * AL reports an error, buffer_ stays 0 and only the length facts remain.
 */
#include "platform/linux/AudioClip.h"

#include <limits>

#include "platform/linux/OpenALContext.h"

namespace gx::platform {

AudioClip::AudioClip(std::shared_ptr<OpenALContext> context, const std::int16_t* frames, std::size_t frameCount,
                     int channels, int frequency)
    : context_(std::move(context)), frameCount_(frameCount), channels_(channels), frequency_(frequency) {
    const bool layoutKnown = channels == 1 || channels == 2;
    // For example, 48000 stereo frames make 48000 × 2 × 2 = 192000 bytes.
    const std::size_t bytes = frameCount * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    if (!context_ || !layoutKnown || frequency <= 0 || frameCount == 0 ||
        bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        return;
    }
    context_->makeCurrent();
    // Clears any pending error, so the check after alGenBuffers sees only its own.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, frames, static_cast<ALsizei>(bytes),
                 frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffer_ = buffer;
}

AudioClip::~AudioClip() {
    if (buffer_ != 0) {
        context_->makeCurrent();
        alDeleteBuffers(1, &buffer_);
    }
}

// Computed from the stored facts, even without a buffer: 48000 frames at 48000 Hz give 1.0 second.
double AudioClip::durationSeconds() const {
    return frequency_ > 0 ? static_cast<double>(frameCount_) / frequency_ : 0.0;
}

}  // namespace gx::platform
