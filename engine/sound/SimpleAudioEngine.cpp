/*
 * Provides a process-wide facade over the sound stack. Background music goes to the shared
 * SNAudioManager. Effects are looked up through an SNBufferManager as buffers of that manager's
 * sound engine and played in the effect source group. The single instance is created lazily under
 * a lock and torn down by end(). Effect plays return OpenAL source names, which the stop, pause
 * and resume calls pass back to the engine.
 */
#include "engine/sound/SimpleAudioEngine.h"

#include <mutex>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNBufferManager.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNSoundSource.h"

namespace {

// A function-local static, so the mutex exists on first use whatever the order of static
// initialisation.
std::mutex& classLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<SimpleAudioEngine> sharedInstance;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    std::lock_guard<std::mutex> lock(classLock());
    if (!sharedInstance) {
        sharedInstance = std::make_unique<SimpleAudioEngine>();
    }
    return sharedInstance.get();
}

void SimpleAudioEngine::end() {
    // The instance is moved out under the lock and torn down outside it; a later sharedEngine()
    // then builds a fresh one.
    std::unique_ptr<SimpleAudioEngine> ending;
    {
        std::lock_guard<std::mutex> lock(classLock());
        ending = std::move(sharedInstance);
    }
    if (ending) {
        // The facade's hold on the audio manager is dropped before the manager itself is ended.
        ending->audioManager_.reset();
    }
    SNAudioManager::end();
}

// Each initialiser uses the one before it, so they rely on the members being declared in this
// order.
SimpleAudioEngine::SimpleAudioEngine()
    : audioManager_(SNAudioManager::sharedManager()),
      soundEngine_(audioManager_->soundEngine()),
      bufferManager_(std::make_unique<SNBufferManager>(soundEngine_)) {}

SimpleAudioEngine::~SimpleAudioEngine() = default;

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    audioManager_->preloadBackgroundMusic(filePath);
}

// Background music loops unless asked otherwise.
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) { playBackgroundMusic(filePath, true); }

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    audioManager_->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { audioManager_->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { audioManager_->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { audioManager_->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { audioManager_->rewindBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return audioManager_->isBackgroundMusicPlaying(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return audioManager_->willPlayBackgroundMusic(); }

std::uint32_t SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    // Defaults are pitch 1, pan 0 (centre) and gain 1.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

std::uint32_t SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                            float gain) {
    const int bufferId = bufferManager_->bufferForFile(filePath, true);
    // A file without a buffer gets SNSoundRefused, the same code the engine returns for a refused
    // play.
    if (bufferId == SNBufferNone) {
        return SNSoundRefused;
    }
    return soundEngine_->playSound(bufferId, kEffectSourceGroup, pitch, pan, gain, loop);
}

// The id here is the OpenAL source name playEffect returned.
void SimpleAudioEngine::stopEffect(std::uint32_t soundId) { soundEngine_->stopSound(soundId); }

void SimpleAudioEngine::pauseEffect(std::uint32_t soundId) { soundEngine_->pauseSound(soundId); }

void SimpleAudioEngine::resumeEffect(std::uint32_t soundId) { soundEngine_->resumeSound(soundId); }

void SimpleAudioEngine::stopAllEffects() { soundEngine_->stopAllSounds(); }

void SimpleAudioEngine::pauseAllEffects() { soundEngine_->pauseAllSounds(); }

void SimpleAudioEngine::resumeAllEffects() { soundEngine_->resumeAllSounds(); }

// Performs the same buffer lookup as playEffect and discards the id.
void SimpleAudioEngine::preloadEffect(const std::string& filePath) { bufferManager_->bufferForFile(filePath, true); }

void SimpleAudioEngine::unloadEffect(const std::string& filePath) { bufferManager_->releaseBufferForFile(filePath); }

std::shared_ptr<SNSoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    const int bufferId = bufferManager_->bufferForFile(filePath, true);
    if (bufferId == SNBufferNone) {
        // Null both when the file has no buffer and when the effect group has no free source.
        return nullptr;
    }
    return soundEngine_->soundSourceForSound(bufferId, kEffectSourceGroup);
}

void SimpleAudioEngine::setMute(bool mute) {
    // Forwarded only on a change of the facade's own flag, so changes made directly on the audio
    // manager are not seen here.
    if (mute != mute_) {
        mute_ = mute;
        audioManager_->setMute(mute);
    }
}

void SimpleAudioEngine::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        audioManager_->setEnabled(enabled);
    }
}

float SimpleAudioEngine::backgroundMusicVolume() { return audioManager_->backgroundMusic()->volume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { audioManager_->backgroundMusic()->setVolume(volume); }

// The effects volume is the sound engine's master gain, separate from the background music volume.
float SimpleAudioEngine::effectsVolume() { return soundEngine_->masterGain(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { soundEngine_->setMasterGain(volume); }
