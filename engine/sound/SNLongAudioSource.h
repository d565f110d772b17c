#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/SNTypes.h"

namespace gx::platform {
class MusicPlayer;
}

class SNLongAudioSource;

// Told about a long audio source; both operations are optional.
class SNLongAudioSourceDelegate {
public:
    virtual ~SNLongAudioSourceDelegate() = default;
    // Called on the music player's thread.
    virtual void cdAudioSourceDidFinishPlaying(SNLongAudioSource& source) { (void)source; }
    virtual void cdAudioSourceFileDidChange(SNLongAudioSource& source) { (void)source; }
};

// A long sound, such as music, played from its file by the platform's music player rather than
// from a sound-engine buffer.
class SNLongAudioSource : public SNAudioInterruptProtocol {
public:
    enum State { kNothingLoaded = 0, kLoaded = 1 };

    SNLongAudioSource();
    ~SNLongAudioSource() override;
    SNLongAudioSource(const SNLongAudioSource&) = delete;
    SNLongAudioSource& operator=(const SNLongAudioSource&) = delete;

    // The same file again is rewound rather than opened anew. A file the player cannot open leaves
    // nothing loaded.
    void load(const std::string& filePath);
    void play();
    void resume();
    void stop();
    void pause();
    void rewind();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    std::int64_t numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(std::int64_t loops);

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    void audioPlayerDidFinishPlaying(bool successfully);
    void audioPlayerBeginInterruption() {}
    void audioPlayerEndInterruption();

    gx::platform::MusicPlayer* audioSourcePlayer() const { return player_.get(); }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
    SNLongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(SNLongAudioSourceDelegate* delegate) { delegate_ = delegate; }
    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
    bool paused() const { return paused_; }
    int state() const { return state_; }

    // Set by the audio manager when a resign stopped the source.
    bool systemPaused = false;
    double systemPauseLocation = 0.0;

private:
    std::unique_ptr<gx::platform::MusicPlayer> player_;
    std::string audioSourceFilePath_;
    std::int64_t numberOfLoops_ = 0;
    float volume_ = 1.0f;
    SNLongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    int state_ = kNothingLoaded;
};
