#pragma once

#include <cstdint>
#include <memory>

#include "engine/sound/SNTypes.h"

class SNSoundEngine;

// One OpenAL source of the sound engine reserved for its holder: group plays never take it while
// the object lives.
class SNSoundSource : public SNAudioInterruptProtocol, public SNAudioTransportProtocol {
public:
    SNSoundSource(std::uint32_t sourceId, int sourceIndex, std::shared_ptr<SNSoundEngine> engine);
    ~SNSoundSource() override;
    SNSoundSource(const SNSoundSource&) = delete;
    SNSoundSource& operator=(const SNSoundSource&) = delete;

    float pitch();
    void setPitch(float pitch);
    float gain();
    void setGain(float gain);
    // Left −1 to right 1.
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    // Attaches another buffer of the engine.
    void setSoundId(int soundId);
    int soundId() const { return soundId_; }
    float durationInSeconds() const;
    int lastError() const { return lastError_; }

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    std::uint32_t sourceId() const { return sourceId_; }
    int sourceIndex() const { return sourceIndex_; }
    // Called by the engine once a buffer is attached.
    void setAttachedSoundId(int soundId) { soundId_ = soundId; }

private:
    // Runs one OpenAL call on the engine's context and records its error; false when the engine is
    // gone or the call failed.
    template <typename Call>
    bool call(Call alCall);

    std::uint32_t sourceId_;
    int sourceIndex_;
    std::weak_ptr<SNSoundEngine> engine_;
    int soundId_ = -1;
    float preMuteGain_ = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;
    int lastError_ = 0;
};
