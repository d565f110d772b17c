#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/SNTypes.h"

class SNAudioManager;
class SNBufferManager;
class SNSoundEngine;
class SNSoundSource;

// The facade of the engine's sound stack: background music through the audio manager, effects
// through the sound engine with a buffer per file. Everything starts with the first use.
class SimpleAudioEngine : public SNAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    // Tears the stack down; the next sharedEngine() starts it again.
    static void end();

    SimpleAudioEngine();
    ~SimpleAudioEngine() override;
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    // The OpenAL source name that plays the effect, SNSoundRefused or SNSoundNoSource.
    std::uint32_t playEffect(const std::string& filePath, bool loop);
    std::uint32_t playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(std::uint32_t soundId);
    void pauseEffect(std::uint32_t soundId);
    void resumeEffect(std::uint32_t soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // A source reserved for the caller with the file's sound attached; null when there is none.
    std::shared_ptr<SNSoundSource> soundSourceForFile(const std::string& filePath);

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);

    // The parts of the stack, for callers that need more than the facade.
    const std::shared_ptr<SNAudioManager>& audioManager() const { return audioManager_; }
    const std::shared_ptr<SNSoundEngine>& soundEngine() const { return soundEngine_; }
    SNBufferManager& bufferManager() const { return *bufferManager_; }

private:
    static constexpr int kEffectSourceGroup = 0;

    std::shared_ptr<SNAudioManager> audioManager_;
    std::shared_ptr<SNSoundEngine> soundEngine_;
    std::unique_ptr<SNBufferManager> bufferManager_;
    bool mute_ = false;
    bool enabled_ = true;
};
