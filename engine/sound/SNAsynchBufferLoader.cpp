/*
 * Runs a batch of buffer loads and reports progress through the shared sound engine, then posts a
 * completion notice. Progress rises by one equal step per request, whatever the size of each file.
 */
#include "engine/sound/SNAsynchBufferLoader.h"

#include "engine/sound/SNBufferLoadRequest.h"
#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/HostNotificationCenter.h"

SNAsynchBufferLoader::SNAsynchBufferLoader(std::vector<std::shared_ptr<SNBufferLoadRequest>> loadRequests,
                                           std::shared_ptr<SNSoundEngine> soundEngine)
    : loadRequests_(std::move(loadRequests)), soundEngine_(std::move(soundEngine)) {}

void SNAsynchBufferLoader::main() {
    soundEngine_->setAsynchLoadProgress(0.0f);
    if (!loadRequests_.empty()) {
        // Example: four requests give steps of 0.25.
        const float step = 1.0f / static_cast<float>(loadRequests_.size());
        for (const std::shared_ptr<SNBufferLoadRequest>& request : loadRequests_) {
            // A failed request leaves its buffer marked failed; the rest still load.
            soundEngine_->loadBuffer(request->soundId(), request->filePath());
            soundEngine_->setAsynchLoadProgress(soundEngine_->asynchLoadProgress() + step);
        }
    }
    // Set to exactly 1 so that float rounding or an empty list still ends complete.
    soundEngine_->setAsynchLoadProgress(1.0f);
    gx::platform::HostNotificationCenter::defaultCenter().post(kSNN_AsynchLoadComplete);
}
