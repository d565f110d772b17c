/*
 * Maps effect file paths to sound-engine buffer ids. A path's first request loads it under a
 * recycled or fresh id, and releasing the path unloads the buffer and queues its id for reuse. The
 * engine is held weakly, so the manager never keeps it open.
 */
#include "engine/sound/SNBufferManager.h"

#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNTypes.h"

SNBufferManager::SNBufferManager(std::weak_ptr<SNSoundEngine> soundEngine) : soundEngine_(std::move(soundEngine)) {
    loadedBuffers_.reserve(kInitialCapacity);
}

int SNBufferManager::bufferForFile(const std::string& filePath, bool create) {
    const auto mapped = loadedBuffers_.find(filePath);
    if (mapped != loadedBuffers_.end()) {
        return mapped->second;
    }
    if (!create) {
        return SNBufferNone;
    }
    // Freed ids are reused last-in first-out before the counter grows: with 0, 1 and 2 loaded and
    // 1 released, the next new file gets 1.
    int soundId = nextBufferId_;
    if (!freedBuffers_.empty()) {
        soundId = freedBuffers_.back();
        freedBuffers_.pop_back();
    } else {
        ++nextBufferId_;
    }
    std::shared_ptr<SNSoundEngine> engine = soundEngine_.lock();
    // A failed load, or an engine already gone, puts the id back so it is not lost; the path stays
    // unmapped, so a later request tries it again.
    if (!engine || !engine->loadBuffer(soundId, filePath)) {
        freedBuffers_.push_back(soundId);
        return SNBufferNone;
    }
    loadedBuffers_.emplace(filePath, soundId);
    return soundId;
}

void SNBufferManager::releaseBufferForFile(const std::string& filePath) {
    const auto mapped = loadedBuffers_.find(filePath);
    if (mapped == loadedBuffers_.end()) {
        return;
    }
    if (std::shared_ptr<SNSoundEngine> engine = soundEngine_.lock()) {
        engine->unloadBuffer(mapped->second);
    }
    // The id is freed even when the engine is already gone.
    freedBuffers_.push_back(mapped->second);
    loadedBuffers_.erase(mapped);
}
