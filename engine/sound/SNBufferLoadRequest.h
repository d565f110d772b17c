#pragma once

#include <string>

// One file to load into one buffer id of the sound engine.
class SNBufferLoadRequest {
public:
    SNBufferLoadRequest(int soundId, std::string filePath) : filePath_(std::move(filePath)), soundId_(soundId) {}

    const std::string& filePath() const { return filePath_; }
    int soundId() const { return soundId_; }

private:
    std::string filePath_;
    int soundId_;
};
