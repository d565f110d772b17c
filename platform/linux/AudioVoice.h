#pragma once

#include <memory>

namespace gx::platform {

class AudioClip;
class AudioClock;
class OpenALContext;

// One clip playing on the output. A voice with an AL source is heard; a voice without one (silent
// output, or no source left) keeps the same state and runs out after the clip's length on the
// output's clock, so the program behaves the same whether or not anything is heard.
class AudioVoice {
public:
    AudioVoice(std::shared_ptr<OpenALContext> context, std::shared_ptr<AudioClock> clock,
               std::shared_ptr<AudioClip> clip, bool withSource);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Plays from the start (again, when it was already playing).
    void play();
    void stop();
    void setPaused(bool paused);
    void setLooping(bool looping);
    void setGain(float gain);
    // A positional voice is placed at (x, y, z) around the listener; any other plays centred.
    void setPosition(float x, float y, float z, bool positional);

    // Started and not yet stopped or run out; a paused voice is still playing.
    bool isPlaying();
    bool isPaused() const { return paused_; }
    bool isLooping() const { return looping_; }
    float gain() const { return gain_; }
    bool isHeard() const { return source_ != 0; }

private:
    // Time played so far, for a voice without a source.
    void catchUp();

    std::shared_ptr<OpenALContext> context_;
    std::shared_ptr<AudioClock> clock_;
    std::shared_ptr<AudioClip> clip_;
    unsigned source_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool looping_ = false;
    float gain_ = 1.0f;
    double playedSeconds_ = 0.0;
    double lastClock_ = 0.0;
};

}  // namespace gx::platform
