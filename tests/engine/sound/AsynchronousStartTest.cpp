#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/HostNotificationCenter.h"

namespace {

// The manager made on a queue's thread is the one later callers get, in the mode asked for; a
// second request while it starts changes nothing. An end asked for at once lets the start finish
// and then ends its manager, so no device stays open past it.
TEST(AsynchronousStartTest, TheManagerIsMadeOnceOnTheQueueAndAnEndAtOnceEndsIt) {
    std::mutex mutex;
    std::thread::id madeOn;
    std::weak_ptr<SNAudioManager> made;
    int mode = -1;
    bool playsMusic = true;
    bool functioning = false;
    int announced = 0;
    gx::platform::HostNotificationCenter::defaultCenter().addObserver(
        &mutex, kSNN_AudioManagerInitialised, [&](const gx::platform::HostNotification&) {
            std::lock_guard<std::mutex> lock(mutex);
            madeOn = std::this_thread::get_id();
            std::shared_ptr<SNAudioManager> manager = SNAudioManager::sharedManager();
            made = manager;
            mode = manager->mode();
            playsMusic = manager->willPlayBackgroundMusic();
            functioning = manager->soundEngine()->functioning();
            ++announced;
        });
    ASSERT_EQ(SNAudioManager::sharedManagerState(), SNManagerUninitialised);
    SNAudioManager::initAsynchronously(SNAudioModeEffectsOnly);
    SNAudioManager::initAsynchronously(SNAudioModeMediaPlayback);
    SNAudioManager::end();
    // Read before the observer's lock is taken: the manager announces itself under its own lock, so
    // taking the two the other way round could deadlock.
    const SNManagerState stateAfterTheEnd = SNAudioManager::sharedManagerState();

    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(announced, 1) << "the start finishes before the end";
    EXPECT_EQ(stateAfterTheEnd, SNManagerInitialised);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(mode, SNAudioModeEffectsOnly);
    EXPECT_FALSE(playsMusic);
    EXPECT_TRUE(functioning);
    EXPECT_TRUE(made.expired()) << "the manager, with its device, is gone";
    gx::platform::HostNotificationCenter::defaultCenter().removeObserver(&mutex);
}

}  // namespace
