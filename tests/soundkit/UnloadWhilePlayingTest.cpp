/*
 * Unloads and reloads the master bank on the test thread while a second thread keeps making,
 * starting and releasing instances of every event and updating the system. SetUp starts the kit
 * with no sound output, loads the strings and master banks, and records each event's GUID from the
 * game's sound set once. playEveryEvent looks events up by those GUIDs on every pass and skips any
 * that cannot be found or made at that moment. The checks are that no update fails while this goes
 * on, and that every event starts again once the last reload is done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/synth/GameSounds.h"

namespace {

namespace studio = soundkit::studio;
using soundkit::kResultOk;

constexpr int kChannels = 64;
// Enough unload and reload rounds for the player to meet every step of an unload.
constexpr int kRounds = 40;

std::string testDirectory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unlike the playback tests, the name leaves out the suite; SetUp creates the folder.
    return test_support::scratchFolder() + "soundkit_unload_" + std::to_string(getpid()) + "_" + info->name();
}

class UnloadWhilePlaying : public ::testing::Test {
protected:
    void SetUp() override {
        directory = testDirectory();
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(sound_test::copyGameBanks(directory));
        soundkit::System* lowLevel = nullptr;
        ASSERT_EQ(system.getLowLevelSystem(&lowLevel), kResultOk);
        // No sound output and no driver data are used: only the bookkeeping across threads is
        // tested, not the audio.
        ASSERT_EQ(lowLevel->setOutput(soundkit::OutputType::NoSound), kResultOk);
        ASSERT_EQ(system.initialize(kChannels, 0, 0, nullptr), kResultOk);
        studio::Bank strings;
        ASSERT_EQ(system.loadBankFile(stringsPath().c_str(), 0, &strings), kResultOk);
        ASSERT_EQ(system.loadBankFile(bankPath().c_str(), 0, &bank), kResultOk);
        // The GUIDs are taken while the bank is loaded. The same bank file is reloaded every
        // round, so they stay valid keys across the rounds.
        for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
            soundkit::Guid id;
            ASSERT_EQ(system.lookupID(event.path.c_str(), &id), kResultOk) << event.path;
            events.push_back(id);
        }
    }

    void TearDown() override {
        system.release();
        std::filesystem::remove_all(directory);
    }

    std::string bankPath() const { return directory + "/Master Bank.bank"; }
    std::string stringsPath() const { return directory + "/Master Bank.bank.strings"; }

    // Makes, starts and releases one instance of every event that is loaded; how many started.
    int playEveryEvent() {
        int started = 0;
        for (const soundkit::Guid& id : events) {
            studio::EventDescription* description = nullptr;
            studio::EventInstance* instance = nullptr;
            // A failed lookup or creation is expected while the bank is unloaded, so those events
            // are skipped and not counted as errors.
            if (system.getEventByID(&id, &description) != kResultOk ||
                description->createInstance(&instance) != kResultOk) {
                continue;
            }
            started += instance->start() == kResultOk ? 1 : 0;
            // The release right after start leaves the freeing to a later update, once the
            // instance has stopped.
            instance->release();
        }
        return started;
    }

    std::string directory;
    studio::System system;
    studio::Bank bank;
    std::vector<soundkit::Guid> events;
};

// An instance counts from its making until the update after its release finds it stopped.
TEST_F(UnloadWhilePlaying, TheLiveCountFollowsInstancesUntilTheUpdateFreesThem) {
    // liveCount is static and counts every live instance, so the test measures the change from
    // this baseline.
    const std::size_t before = studio::EventInstance::liveCount();
    studio::EventDescription* description = nullptr;
    studio::EventInstance* instance = nullptr;
    ASSERT_EQ(system.getEventByID(&events.front(), &description), kResultOk);
    ASSERT_EQ(description->createInstance(&instance), kResultOk);
    EXPECT_EQ(studio::EventInstance::liveCount(), before + 1);
    ASSERT_EQ(instance->release(), kResultOk);
    // One update is enough because the release came right after creation, with no start, so the
    // instance is already stopped.
    ASSERT_EQ(system.update(), kResultOk);
    EXPECT_EQ(studio::EventInstance::liveCount(), before);
}

// The game's thread makes the first instances of the bank's events (which reads their samples from
// the bank) while another thread unloads and reloads that bank. Run under ThreadSanitizer in CI.
TEST_F(UnloadWhilePlaying, InstancesAreMadeSafelyWhileTheirBankIsUnloadedAndReloaded) {
    // done is the only signal to the player thread, and failedUpdates is the only count it reports
    // back; both are atomic because the two threads share them.
    std::atomic<bool> done{false};
    std::atomic<int> failedUpdates{0};
    std::thread player([&] {
        while (!done.load()) {
            playEveryEvent();
            if (system.update() != kResultOk) {
                failedUpdates.fetch_add(1);
            }
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        // The round stops at the first failing step, with a failure naming the round.
        if (bank.unload() != kResultOk || system.flushCommands() != kResultOk ||
            system.loadBankFile(bankPath().c_str(), 0, &bank) != kResultOk) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
    done.store(true);
    // The player is joined before any check, so after this point only the test thread uses the
    // system.
    player.join();
    EXPECT_EQ(failedUpdates.load(), 0);
    ASSERT_EQ(system.update(), kResultOk);
    // After the last reload and one update, every recorded event must be found, made and started
    // again.
    EXPECT_EQ(playEveryEvent(), static_cast<int>(events.size()));
}

}  // namespace
