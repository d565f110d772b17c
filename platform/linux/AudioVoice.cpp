/*
 * Plays one clip through an OpenAL source when one could be made, and otherwise tracks its
 * progress by hand on the output's clock. Each method mirrors its state change onto the source
 * when there is one. Without a source, catchUp adds the clock time that passed while started and
 * unpaused to playedSeconds_, and isPlaying ends the voice once that reaches the clip's length.
 * The constructor and destructor keep the context's liveSources equal to the number of voices
 * holding a source.
 */
#include "platform/linux/AudioVoice.h"

#include "platform/linux/AudioClip.h"
#include "platform/linux/AudioClock.h"
#include "platform/linux/OpenALContext.h"

namespace gx::platform {

AudioVoice::AudioVoice(std::shared_ptr<OpenALContext> context, std::shared_ptr<AudioClock> clock,
                       std::shared_ptr<AudioClip> clip, bool withSource)
    : context_(std::move(context)), clock_(std::move(clock)), clip_(std::move(clip)) {
    // There is no source when none was asked for, when there is no context, or when the clip has
    // no AL buffer (name 0). The voice then runs silently.
    if (!withSource || !context_ || clip_->buffer() == 0) {
        return;
    }
    context_->makeCurrent();
    // Clears any earlier error, so the check below reports only on alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip_->buffer()));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (alGetError() != AL_NO_ERROR) {
        // When attaching the buffer fails, the source is deleted so that no half-built source is
        // counted as live.
        alDeleteSources(1, &source);
        return;
    }
    source_ = source;
    ++context_->liveSources;
}

AudioVoice::~AudioVoice() {
    if (source_ != 0) {
        context_->makeCurrent();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        --context_->liveSources;
    }
}

void AudioVoice::play() {
    started_ = true;
    playedSeconds_ = 0.0;
    lastClock_ = clock_->seconds();
    if (source_ != 0) {
        context_->makeCurrent();
        alSourceStop(source_);
        alSourcePlay(source_);
        // Playing from the start keeps the pause. The source restarts and is paused at once, and
        // setPaused(false) resumes it later.
        if (paused_) {
            alSourcePause(source_);
        }
    }
}

void AudioVoice::stop() {
    started_ = false;
    if (source_ != 0) {
        context_->makeCurrent();
        alSourceStop(source_);
    }
}

void AudioVoice::setPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    // Time up to now is counted under the old pause state before that state changes.
    catchUp();
    paused_ = paused;
    // A voice that has not started only records the flag; play applies it to the source.
    if (source_ == 0 || !started_) {
        return;
    }
    context_->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) {
        alSourcePause(source_);
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(source_);
    }
}

void AudioVoice::setLooping(bool looping) {
    catchUp();
    looping_ = looping;
    if (source_ != 0) {
        context_->makeCurrent();
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
}

void AudioVoice::setGain(float gain) {
    gain_ = gain;
    if (source_ != 0) {
        context_->makeCurrent();
        alSourcef(source_, AL_GAIN, gain);
    }
}

void AudioVoice::setPosition(float x, float y, float z, bool positional) {
    if (source_ == 0) {
        return;
    }
    context_->makeCurrent();
    if (positional) {
        alSource3f(source_, AL_POSITION, x, y, z);
    } else {
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

bool AudioVoice::isPlaying() {
    if (!started_) {
        return false;
    }
    if (source_ != 0) {
        context_->makeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // The source decides here. Once it stops by itself, at the clip's end when not looping,
        // the voice is no longer started.
        started_ = state == AL_PLAYING || state == AL_PAUSED;
        return started_;
    }
    catchUp();
    // Take a 2.0 s clip played at clock 10.0 and checked at 12.5 with no pause: playedSeconds_ is
    // 2.5, which is at least 2.0, so the voice ends.
    if (!looping_ && playedSeconds_ >= clip_->durationSeconds()) {
        started_ = false;
    }
    return started_;
}

void AudioVoice::catchUp() {
    const double now = clock_->seconds();
    if (started_ && !paused_) {
        // Time that passes while paused or stopped is skipped, but lastClock_ still moves, so it
        // is never counted later.
        playedSeconds_ += now - lastClock_;
    }
    lastClock_ = now;
}

}  // namespace gx::platform
