#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SNSoundEngine;

// Gives each effect file a buffer of the sound engine, loading it on first use and handing out the
// ids of released files again before new ones.
class SNBufferManager {
public:
    explicit SNBufferManager(std::weak_ptr<SNSoundEngine> soundEngine);

    // The file's buffer id; SNBufferNone when it has none and `create` is off, or when it fails to load.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    static constexpr std::size_t kInitialCapacity = 64;

    std::unordered_map<std::string, int> loadedBuffers_;
    std::vector<int> freedBuffers_;
    std::weak_ptr<SNSoundEngine> soundEngine_;
    int nextBufferId_ = 0;
};
