#pragma once

#include <memory>
#include <vector>

class SNBufferLoadRequest;
class SNSoundEngine;

// Loads a list of files into the engine's buffers, in order, on an operation queue's thread; the
// engine's load progress grows as it goes, and kSNN_AsynchLoadComplete is posted at the end.
class SNAsynchBufferLoader {
public:
    SNAsynchBufferLoader(std::vector<std::shared_ptr<SNBufferLoadRequest>> loadRequests,
                         std::shared_ptr<SNSoundEngine> soundEngine);

    void main();

private:
    std::vector<std::shared_ptr<SNBufferLoadRequest>> loadRequests_;
    std::shared_ptr<SNSoundEngine> soundEngine_;
};
