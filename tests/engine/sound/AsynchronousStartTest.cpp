#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/HostNotificationCenter.h"

namespace {

// The manager made on a queue's thread is the one later callers get, in the mode asked for; a
// second request while it starts changes nothing.
TEST(AsynchronousStartTest, TheManagerIsMadeOnceOnTheQueue) {
    std::mutex mutex;
    std::condition_variable told;
    std::thread::id madeOn;
    int announced = 0;
    gx::platform::HostNotificationCenter::defaultCenter().addObserver(
        &mutex, kSNN_AudioManagerInitialised, [&](const gx::platform::HostNotification&) {
            std::lock_guard<std::mutex> lock(mutex);
            madeOn = std::this_thread::get_id();
            ++announced;
            told.notify_all();
        });
    ASSERT_EQ(SNAudioManager::sharedManagerState(), SNManagerUninitialised);
    SNAudioManager::initAsynchronously(SNAudioModeEffectsOnly);
    SNAudioManager::initAsynchronously(SNAudioModeMediaPlayback);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(10), [&] { return announced > 0; }));
    }
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(SNAudioManager::sharedManagerState(), SNManagerInitialised);
    std::shared_ptr<SNAudioManager> manager = SNAudioManager::sharedManager();
    EXPECT_EQ(manager->mode(), SNAudioModeEffectsOnly);
    EXPECT_FALSE(manager->willPlayBackgroundMusic());
    EXPECT_TRUE(manager->soundEngine()->functioning());
    gx::platform::HostNotificationCenter::defaultCenter().removeObserver(&mutex);
    EXPECT_EQ(announced, 1);
    SNAudioManager::end();
}

}  // namespace
