#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/sound/SNLongAudioSource.h"
#include "engine/sound/SNTypes.h"
#include "platform/linux/AudioSession.h"

class SNSoundEngine;

enum SNAudioMode {
    SNAudioModeEffectsOnly = 0,
    SNAudioModeEffectsAndMusic = 1,
    SNAudioModeEffectsAndMusicIfNoOtherAudio = 2,
    SNAudioModeMediaPlayback = 3,
    SNAudioModePlayAndRecord = 4,
};

enum SNResignBehavior { SNResignDoNothing = 0, SNResignStopPlay = 1, SNResignStop = 2 };

enum SNManagerState { SNManagerUninitialised = 0, SNManagerInitialising = 1, SNManagerInitialised = 2 };

// Owns the engine's sound stack: the audio-session category chosen by a mode, the sound engine for
// effects and two long audio sources for music, channel 0 being the background music.
class SNAudioManager : public SNAudioInterruptProtocol,
                       public SNLongAudioSourceDelegate,
                       public gx::platform::AudioSessionDelegate {
public:
    static constexpr int kChannelCount = 2;

    // Created on first use with the configured mode; posts kSNN_AudioManagerInitialised then.
    static std::shared_ptr<SNAudioManager> sharedManager();
    static SNManagerState sharedManagerState();
    static void configure(int mode);
    // Creates the shared manager on an operation queue's thread.
    static void initAsynchronously(int mode);
    // Lets a start on the queue finish first, then releases the shared manager, which closes its
    // device once no caller holds it.
    static void end();

    explicit SNAudioManager(int mode);
    ~SNAudioManager() override;
    SNAudioManager(const SNAudioManager&) = delete;
    SNAudioManager& operator=(const SNAudioManager&) = delete;

    void setMode(int mode);
    int mode() const { return mode_; }
    gx::platform::AudioSessionCategory audioSessionCategory() const { return audioSessionCategory_; }
    bool audioSessionSetCategory(gx::platform::AudioSessionCategory category);
    bool audioSessionSetActive(bool active);
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;

    SNLongAudioSource* audioSourceForChannel(int channel);
    SNLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
    SNLongAudioSource* backgroundMusic() { return backgroundMusic_; }
    const std::shared_ptr<SNSoundEngine>& soundEngine() const { return soundEngine_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void rewindBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Told (on the music player's thread) when the background music has played to its end.
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler();

    void setResignBehavior(int behavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();

    void cdAudioSourceDidFinishPlaying(SNLongAudioSource& source) override;

private:
    static constexpr int kSessionActivationRetries = 10;

    std::shared_ptr<SNSoundEngine> soundEngine_;
    std::array<std::unique_ptr<SNLongAudioSource>, kChannelCount> audioSourceChannels_;
    SNLongAudioSource* backgroundMusic_;
    gx::platform::AudioSessionCategory audioSessionCategory_ = gx::platform::AudioSessionCategory::SoloAmbient;
    int mode_;
    std::function<void()> backgroundMusicCompletionListener_;
    bool willPlayBackgroundMusic_ = false;
    bool mute_ = false;
    bool resigned_ = false;
    bool interrupted_ = false;
    bool audioSessionActive_ = false;
    bool enabled_ = true;
    bool isObservingAppEvents_ = false;
    int resignBehavior_ = SNResignDoNothing;
};
