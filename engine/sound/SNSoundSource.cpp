/*
 * Wraps one OpenAL source of the sound engine. Every property and transport method runs its OpenAL
 * call through call(), which reaches the engine's context through a weak reference and records the
 * resulting error. Mute is kept here rather than in OpenAL: while muted, gain reads and writes use
 * the stored pre-mute gain and the OpenAL gain stays 0. On destruction the source hands itself
 * back to the engine, if the engine still exists.
 */
#include "engine/sound/SNSoundSource.h"

#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/SoundContext.h"

using gx::platform::SoundContext;

SNSoundSource::SNSoundSource(std::uint32_t sourceId, int sourceIndex, std::shared_ptr<SNSoundEngine> engine)
    : sourceId_(sourceId), sourceIndex_(sourceIndex), engine_(engine) {
    // Reads the source's current OpenAL gain (mute_ is still false here), so unmuting before any
    // setGain restores that gain instead of a default.
    preMuteGain_ = gain();
}

SNSoundSource::~SNSoundSource() {
    // The weak reference never keeps the engine alive, so the source is released back only to an
    // engine that still exists.
    if (std::shared_ptr<SNSoundEngine> engine = engine_.lock()) {
        engine->soundSourcePreRelease(*this);
    }
}

template <typename Call>
bool SNSoundSource::call(Call alCall) {
    // With the engine gone or no context, the call is skipped and kInvalidOperation is recorded,
    // so the method reports failure.
    std::shared_ptr<SNSoundEngine> engine = engine_.lock();
    SoundContext* context = engine ? engine->openALContext() : nullptr;
    if (context == nullptr) {
        lastError_ = SoundContext::kInvalidOperation;
        return false;
    }
    alCall(*context);
    // The error is read right after the call, so lastError() and the returned result reflect this
    // call alone.
    lastError_ = context->takeError();
    return lastError_ == SoundContext::kNoError;
}

float SNSoundSource::pitch() {
    float value = 0.0f;
    call([&](SoundContext& context) { value = context.pitch(sourceId_); });
    return value;
}

void SNSoundSource::setPitch(float pitch) {
    call([&](SoundContext& context) { context.setPitch(sourceId_, pitch); });
}

float SNSoundSource::gain() {
    // While muted the OpenAL gain is 0, so the gain to restore is reported instead.
    if (mute_) {
        return preMuteGain_;
    }
    float value = 0.0f;
    call([&](SoundContext& context) { value = context.gain(sourceId_); });
    return value;
}

void SNSoundSource::setGain(float gain) {
    // While muted only the value to restore on unmute changes; OpenAL keeps gain 0.
    if (mute_) {
        preMuteGain_ = gain;
        return;
    }
    call([&](SoundContext& context) { context.setGain(sourceId_, gain); });
}

float SNSoundSource::pan() {
    float value = 0.0f;
    // Pan is the source's X position; setPan places it at (pan, 0, 0).
    call([&](SoundContext& context) { value = context.positionX(sourceId_); });
    return value;
}

void SNSoundSource::setPan(float pan) {
    call([&](SoundContext& context) { context.setPosition(sourceId_, pan, 0.0f, 0.0f); });
}

bool SNSoundSource::looping() {
    float value = 0.0f;
    // Looping is read as a float, and any nonzero value counts as true.
    call([&](SoundContext& context) { value = context.looping(sourceId_); });
    return value != 0.0f;
}

void SNSoundSource::setLooping(bool looping) {
    call([&](SoundContext& context) { context.setLooping(sourceId_, looping); });
}

bool SNSoundSource::isPlaying() {
    bool playing = false;
    call([&](SoundContext& context) {
        playing = context.state(sourceId_) == gx::platform::SoundSourceState::Playing;
    });
    return playing;
}

bool SNSoundSource::play() {
    // A disabled source refuses to play without touching OpenAL.
    if (!enabled_) {
        return false;
    }
    const bool played = call([&](SoundContext& context) { context.play(sourceId_); });
    // Any failed play is reported; the engine decides whether this posts kSNN_BadAlContext.
    if (!played) {
        if (std::shared_ptr<SNSoundEngine> engine = engine_.lock()) {
            engine->reportFailureWithoutContext();
        }
    }
    return played;
}

bool SNSoundSource::pause() {
    return call([&](SoundContext& context) { context.pause(sourceId_); });
}

bool SNSoundSource::stop() {
    return call([&](SoundContext& context) { context.stop(sourceId_); });
}

bool SNSoundSource::rewind() {
    return call([&](SoundContext& context) { context.rewind(sourceId_); });
}

void SNSoundSource::setSoundId(int soundId) {
    if (std::shared_ptr<SNSoundEngine> engine = engine_.lock()) {
        // The engine does the attaching and sets soundId_ through setAttachedSoundId.
        engine->soundSourceAttachToBuffer(*this, soundId);
    }
}

float SNSoundSource::durationInSeconds() const {
    std::shared_ptr<SNSoundEngine> engine = engine_.lock();
    // −1 when the engine is gone, the same answer as for an invalid id.
    return engine ? engine->bufferDurationInSeconds(soundId_) : -1.0f;
}

void SNSoundSource::setMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    // Order matters: the gain is read and set to 0 before mute_ turns true, and on unmute mute_ is
    // cleared first. Otherwise setGain would only store the value and never reach OpenAL.
    if (mute) {
        preMuteGain_ = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        mute_ = false;
        setGain(preMuteGain_);
    }
}

void SNSoundSource::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Disabling stops any current play; enabling does not restart it.
    if (!enabled) {
        stop();
    }
}
