/*
 * Tests for the audio system: start-up with the output the environment picks and both banks, exit
 * when a bank fails, null for unknown paths, scaling of parameter fractions, the start and release
 * flags of instances, and setting a position. The fixture writes the game banks into the test
 * folder before each test. Each test starts its system through startSystem, and teardown drains
 * the autorelease pool before resetting that system. instanceCount asks the kit how many live
 * instances an event description has.
 */
#include "game/AudioKitFailure.h"
#include "game/NXAudioSystem.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "game/NXAudioEventDescription.h"
#include "game/NXAudioEventInstance.h"
#include "game/NXAudioEventInstanceParameter.h"
#include "game/NXAudioID.h"
#include "game/NXAudioMixer.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/System.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/WavReading.h"
#include "tests/tools/synth/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace {

using noxvale::NXAudioEventInstance;
using noxvale::NXAudioEventInstanceParameter;
using noxvale::NXAudioSystem;

int instanceCount(NXAudioSystem& system, const std::string& path) {
    // Starts at -1 so a failed kit call returns a count no event can have. The EXPECT records the
    // failure without ending the test.
    int count = -1;
    EXPECT_EQ(system.eventDescription(path)->getHandle()->getInstanceCount(&count), soundkit::kResultOk);
    return count;
}

// Wrappers are autoreleased: each test's pool is drained (their end, as after a frame) before
// its system goes.
class NXAudioSystemTest : public game_test::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        writeGameBanks();
    }
    void TearDown() override {
        drainPool();
        running.reset();
        GameFolderTest::TearDown();
    }
    // Pops the shared pool, which releases what was autoreleased since, as the end of a frame
    // would.
    static void drainPool() { gx::GxPoolManager::sharedPoolManager()->pop(); }
    NXAudioSystem& startSystem() {
        running = std::make_unique<NXAudioSystem>();
        return *running;
    }

    std::unique_ptr<NXAudioSystem> running;
};

// The set-up keeps the output and buffer size the kit was made with (here the recording the
// environment asks for), initialises it, and loads both banks: events and buses resolve by path.
TEST_F(NXAudioSystemTest, SetUpStartsTheKitAsTheEnvironmentSaysWithBothBanks) {
    const std::string recording = folder + "/recording.wav";
    // Both settings must be in the environment before the system is built, because the set-up
    // reads them.
    setenv(soundkit::kOutputSetting, "wav", 1);
    setenv(soundkit::kRecordingPathSetting, recording.c_str(), 1);
    {
        NXAudioSystem& system = startSystem();
        // The path is unset right after start, yet the file below is still written there, so the
        // system took the path at set-up.
        unsetenv(soundkit::kRecordingPathSetting);
        // A system built directly, outside the application, is not registered as the shared one.
        EXPECT_EQ(NXAudioSystem::sharedAudioSystem(), nullptr) << "not the shared application";
        ASSERT_NE(system.getStudioSystem(), nullptr);
        EXPECT_TRUE(system.getStudioSystem()->isInitialized());
        soundkit::System* lowLevel = system.getLowLevelSystem();
        ASSERT_NE(lowLevel, nullptr);
        soundkit::OutputType output = soundkit::OutputType::AutoDetect;
        ASSERT_EQ(lowLevel->getOutput(&output), soundkit::kResultOk);
        EXPECT_EQ(output, soundkit::OutputType::WavWriter);
        unsigned bufferLength = 0;
        int bufferCount = 0;
        ASSERT_EQ(lowLevel->getDSPBufferSize(&bufferLength, &bufferCount), soundkit::kResultOk);
        EXPECT_EQ(bufferLength, soundkit::System::kDefaultDSPBufferLength);
        EXPECT_EQ(bufferCount, soundkit::System::kDefaultDSPBufferCount);
        for (const char* bus : {"/bruitage", "/Reverb", "/background"}) {
            EXPECT_NE(system.mixer(bus), nullptr) << bus;
        }
        // The first flag starts the instance and the second, false, lets it play on after release.
        // The click still sounds when the wrapper goes.
        NXAudioEventInstance* click = system.createEventInstance("/General/click", true, false);
        ASSERT_NE(click, nullptr);
        // Each update advances the kit, so the wav output gets the mixed frames of the click.
        for (int frame = 0; frame < 10; ++frame) {
            system.update();
        }
        // The wrapper goes first and then the system, so the kit has finished writing the
        // recording before it is read.
        drainPool();
        running.reset();
    }
    const soundkit_test::Recording heard = soundkit_test::readWav(recording);
    EXPECT_GT(heard.peak(), 1000) << "the click was recorded";
}

// The game cannot run without its banks, so it stops with the resources' status; one line first says
// which file and why.
// With both banks gone the first one loaded is named: the bank with the events comes first.
TEST_F(NXAudioSystemTest, BankFailureAtStartNamesTheFileAndStops) {
    // The threadsafe style runs each death test in a freshly executed child instead of a plain
    // fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::vector<const char*> removed;
        const char* corrupted;
        const char* message;
    };
    // Each message is a regular expression matched against the child's error output. The corrupted
    // case accepts any folder and any nonzero result. The third case expects the events bank, not
    // the strings bank, because it is loaded first.
    const Case cases[] = {
        {{"Master Bank.bank"}, nullptr, "oruk: sound kit: the bank \"Master Bank.bank\" is not among the resources"},
        {{"Master Bank.bank.strings"}, nullptr, "the bank \"Master Bank.bank.strings\" is not among the resources"},
        {{"Master Bank.bank.strings", "Master Bank.bank"}, nullptr, "the bank \"Master Bank.bank\" is not"},
        {{}, "Master Bank.bank",
         "oruk: sound kit: loading the bank \"[^\"]*/resources/Master Bank.bank\" failed with result [1-9][0-9]*\n"},
    };
    for (const Case& test : cases) {
        // The banks are written again for every case, because the case before removed or spoiled
        // some of them.
        writeGameBanks();
        for (const char* removed : test.removed) {
            std::filesystem::remove(resourcePath(removed));
        }
        if (test.corrupted != nullptr) {
            // The file is kept but truncated to bytes that are not a bank, so it is found and then
            // fails to load.
            std::ofstream(resourcePath(test.corrupted), std::ios::binary | std::ios::trunc) << "RIFF????not a bank";
        }
        // Cached file entries are purged so the lookup sees the files as this case left them.
        gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
        // The system is built inside the child. The child must exit with the sound-bank status and
        // print the expected line.
        EXPECT_EXIT({ NXAudioSystem system; }, ::testing::ExitedWithCode(noxvale::kExitStatusSoundBank), test.message)
            << test.message;
    }
}

// Paths the banks do not hold (level data names them) give nothing, and nothing is kept of them.
TEST_F(NXAudioSystemTest, UnknownEventsBusesAndParametersGiveNull) {
    NXAudioSystem& system = startSystem();
    noxvale::NXAudioID* click = system.audioID("event:/General/click");
    ASSERT_NE(click, nullptr);
    // A second lookup of the same path returns the same object, so IDs are kept per path.
    EXPECT_EQ(system.audioID("event:/General/click"), click) << "kept";
    EXPECT_NE(click->eventDescription(), nullptr);
    EXPECT_EQ(click->mixer(), nullptr) << "an event is no bus";
    EXPECT_EQ(system.audioID("event:/General/none"), nullptr);
    EXPECT_EQ(system.eventDescription("/General/none"), nullptr);
    EXPECT_EQ(system.mixer("/none"), nullptr);
    EXPECT_EQ(system.createEventInstance("/General/none", true, true), nullptr);
    // An empty path also gives null instead of an instance.
    EXPECT_EQ(system.createEventInstance("", true, true), nullptr);
    NXAudioEventInstance* atoms = system.createEventInstance("/General/atoms", false, true);
    ASSERT_NE(atoms, nullptr);
    EXPECT_EQ(atoms->parameter("Nopitch"), nullptr);
    NXAudioEventInstanceParameter* pitch = atoms->parameter("Atompitch");
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(atoms->parameter("Atompitch"), pitch) << "kept";
    // With no description, create gives null instead of a wrapper.
    EXPECT_EQ(noxvale::NXAudioEventInstance::create(nullptr, true, true), nullptr);
}

// scaledValue maps a fraction onto the range and holds it inside the range. For example 0.25 gives
// -20 + 0.25 * 80 = 0. NaN and values below 0 give the minimum, and values above 1 give the
// maximum.
TEST(NXAudioEventInstanceParameterValue, FractionsAreHeldToTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float fraction;
        float value;
    };
    const Case cases[] = {{0.0f, -20.0f}, {1.0f, 60.0f},    {0.5f, 20.0f},      {0.25f, 0.0f},
                          {nan, -20.0f},  {2.0f, 60.0f},    {-1.0f, -20.0f},    {infinity, 60.0f},
                          {-infinity, -20.0f}};
    for (const Case& test : cases) {
        EXPECT_EQ(NXAudioEventInstanceParameter::scaledValue(test.fraction, -20.0f, 60.0f), test.value)
            << test.fraction;
    }
}

// Through the kit, with a parameter whose range is not [0, 1].
TEST_F(NXAudioSystemTest, ParameterValuesAreFractionsOfTheRange) {
    // Every parameter is rewritten to the range [-20, 60], and these banks replace the ones
    // written in SetUp before the system starts.
    bankwriter::SoundSet sounds = sound_test::gameSoundSet();
    for (bankwriter::SoundSetEvent& event : sounds.events) {
        for (bankwriter::SoundSetParameter& parameter : event.parameters) {
            parameter.minimum = -20.0f;
            parameter.maximum = 60.0f;
        }
    }
    std::string error;
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(sounds, resources, &error)) << error;
    NXAudioSystem& system = startSystem();
    NXAudioEventInstance* atoms = system.createEventInstance("/General/atoms", false, true);
    ASSERT_NE(atoms, nullptr);
    NXAudioEventInstanceParameter* pitch = atoms->parameter("Atompitch");
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(pitch->getDescription().minimum, -20.0f);
    EXPECT_EQ(pitch->getDescription().maximum, 60.0f);
    struct Case {
        float fraction;
        float value;
    };
    // A count over a total of 0 is NaN: it must not leave the previous value playing.
    const Case cases[] = {{0.0f, -20.0f}, {1.0f, 60.0f}, {0.5f, 20.0f},
                          {std::numeric_limits<float>::quiet_NaN(), -20.0f}};
    for (const Case& test : cases) {
        // Setting 0.75 first puts the kit at 40. A case that left the value unchanged would then
        // read 40, not its expected value.
        pitch->setValue(0.75f);
        pitch->setValue(test.fraction);
        float value = 0.0f;
        // The value is read back from the kit's handle, not from the wrapper.
        ASSERT_EQ(pitch->getHandle()->getValue(&value), soundkit::kResultOk);
        EXPECT_EQ(value, test.value) << test.fraction;
    }
}

TEST_F(NXAudioSystemTest, InstanceFlagsDecideStartAndStopOnRelease) {
    NXAudioSystem& system = startSystem();
    soundkit::studio::PlaybackState state = soundkit::studio::PlaybackState::Playing;

    // Flags false and true: the instance is created stopped and is stopped when released.
    NXAudioEventInstance* unstarted = system.createEventInstance("/Oruk/Oruk_run", false, true);
    ASSERT_NE(unstarted, nullptr);
    ASSERT_EQ(unstarted->getHandle()->getPlaybackState(&state), soundkit::kResultOk);
    EXPECT_EQ(state, soundkit::studio::PlaybackState::Stopped) << "not started";
    unstarted->start();
    EXPECT_FALSE(unstarted->hasFinished());
    NXAudioEventInstance* playsOn = system.createEventInstance("/Oruk/Oruk_jump", true, false);
    ASSERT_NE(playsOn, nullptr);
    // The handle is taken now because the wrapper is gone after the drain, while the kit still
    // holds the playing instance.
    soundkit::studio::EventInstance* handle = playsOn->getHandle();

    drainPool();
    // The update lets the kit free the stopped and released run instance. The jump instance is
    // still counted.
    system.update();
    EXPECT_EQ(instanceCount(system, "/Oruk/Oruk_run"), 0) << "stopped on release and freed";
    EXPECT_EQ(instanceCount(system, "/Oruk/Oruk_jump"), 1) << "handed to the kit, still playing";
    ASSERT_EQ(handle->getPlaybackState(&state), soundkit::kResultOk);
    EXPECT_EQ(state, soundkit::studio::PlaybackState::Playing);
}

TEST_F(NXAudioSystemTest, SetPositionMovesOnlyThePosition) {
    NXAudioSystem& system = startSystem();
    NXAudioEventInstance* loop = system.createEventInstance("/Oruk/Oruk_run", true, true);
    ASSERT_NE(loop, nullptr);
    soundkit::Attributes3D before;
    ASSERT_EQ(loop->getHandle()->get3DAttributes(&before), soundkit::kResultOk);
    // Position x and z are checked. Velocity, forward and up are compared with their values before
    // the call to show they are untouched.
    loop->setPosition(3.0f, 0.0f, -2.0f);
    soundkit::Attributes3D after;
    ASSERT_EQ(loop->getHandle()->get3DAttributes(&after), soundkit::kResultOk);
    EXPECT_EQ(after.position.x, 3.0f);
    EXPECT_EQ(after.position.z, -2.0f);
    EXPECT_EQ(after.velocity.x, before.velocity.x);
    EXPECT_EQ(after.forward.z, before.forward.z);
    EXPECT_EQ(after.up.y, before.up.y);
}

}  // namespace
