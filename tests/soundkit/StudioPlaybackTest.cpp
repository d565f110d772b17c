/*
 * Plays the game's banks through the studio system into a WAV file and checks both the recording
 * and what each handle call returns. SetUp copies the banks into a scratch folder for each test. A
 * test then starts the kit with startKit, moves time forward a set number of updates, and calls
 * finish, which releases the system so the recording can be read. Each update records
 * kFramesPerUpdate frames, so every frame window a test measures is a whole number of updates.
 * TearDown releases the system again, whether or not the test already did, and deletes the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include <unistd.h>

#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/LiveHandles.h"
#include "soundkit/StudioHeaderVersion.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavReading.h"
#include "tests/tools/synth/GameSounds.h"

namespace {

namespace studio = soundkit::studio;
using soundkit::kResultOk;
using soundkit_test::readWav;
using soundkit_test::Recording;

// The default channel count passed to initialize; RunningOutOfVoicesPlaysUnheard passes 1 instead.
constexpr int kChannels = 64;
// Threshold given to audibleFrames and firstAudibleFrame, and the level a positional click's loud
// side must pass; 64 lies well above the one-step dither of kSilence.
constexpr int kQuiet = 64;
// The output is dithered to 16 bits: silence is the dither's least significant bit.
constexpr int kSilence = 1;
// Integer division, so any remainder of rate over updates per second is dropped; the exact check
// in ClickIsRecordedForItsLength expects the recorder to write precisely this many frames per
// update.
constexpr std::size_t kFramesPerUpdate = soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// The click lasts 0.08 s: its frames at the recorder's rate.
constexpr double kClickFrames = 0.08 * soundkit::System::kRecorderSampleRate;
// A millisecond of slack for the resampler and the click's last half wave.
constexpr double kLengthTolerance = soundkit::System::kRecorderSampleRate / 1000.0;

// The pid plus the suite and test names keep concurrent test processes and separate test cases
// from sharing files; the folder is created before it is returned.
std::string testDirectory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string directory =
        test_support::scratchFolder() + "soundkit_studio_" + std::to_string(getpid()) + "_" +
        info->test_suite_name() + "_" + info->name();
    std::filesystem::create_directories(directory);
    return directory;
}

// The game's banks written by the bank writer, played into a WAV recording.
class StudioPlayback : public ::testing::Test {
protected:
    // An ASSERT failure in SetUp skips the test body, so no test runs without its banks.
    void SetUp() override {
        directory = testDirectory();
        recordingPath = directory + "/recording.wav";
        ASSERT_TRUE(sound_test::copyGameBanks(directory));
    }

    // This runs even after finish or an explicit release in the test, so the system gets released
    // a second time in those tests.
    void TearDown() override {
        system.release();
        std::filesystem::remove_all(directory);
    }

    // The output type is set on the low-level system before initialize, and the recording path
    // goes in through initialize's last argument, which takes a non-const char pointer. An ASSERT
    // failure here returns from startKit only, and the calling test goes on with a fatal failure
    // recorded.
    void startKit(int channels = kChannels) {
        soundkit::System* lowLevel = nullptr;
        ASSERT_EQ(system.getLowLevelSystem(&lowLevel), kResultOk);
        ASSERT_EQ(lowLevel->setOutput(soundkit::OutputType::WavWriter), kResultOk);
        ASSERT_EQ(system.initialize(channels, 0, 0, const_cast<char*>(recordingPath.c_str())), kResultOk);
        // The master bank's handle is kept in masterBank so that ReloadedBankPlaysItsOwnSounds can
        // unload it and load it again.
        ASSERT_EQ(system.loadBankFile((directory + "/Master Bank.bank").c_str(), 0, &masterBank), kResultOk);
        studio::Bank strings;
        // The strings bank's handle is local, because no test touches it after loading.
        ASSERT_EQ(system.loadBankFile((directory + "/Master Bank.bank.strings").c_str(), 0, &strings), kResultOk);
    }

    // Resolves the path to a GUID and then to a description. Failures are recorded together with
    // the path, and the result stays null unless getEventByID fills it.
    studio::EventDescription* event(const std::string& path) {
        soundkit::Guid id;
        studio::EventDescription* description = nullptr;
        EXPECT_EQ(system.lookupID(path.c_str(), &id), kResultOk) << path;
        EXPECT_EQ(system.getEventByID(&id, &description), kResultOk) << path;
        return description;
    }

    // Same two-step lookup as event, ending in getBusByID.
    studio::Bus* bus(const std::string& path) {
        soundkit::Guid id;
        studio::Bus* found = nullptr;
        EXPECT_EQ(system.lookupID(path.c_str(), &id), kResultOk) << path;
        EXPECT_EQ(system.getBusByID(&id, &found), kResultOk) << path;
        return found;
    }

    // Each call makes a new instance and does not release it, so it stays counted by its
    // description after it stops.
    studio::EventInstance* startEvent(const std::string& path) {
        studio::EventInstance* instance = nullptr;
        EXPECT_EQ(event(path)->createInstance(&instance), kResultOk);
        EXPECT_EQ(instance->start(), kResultOk);
        return instance;
    }

    // The loop stops at the first failed update; the failure returns only from this helper.
    void update(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(system.update(), kResultOk);
        }
    }

    // Ends the kit, which closes the recording, and reads it.
    Recording finish() {
        // The release result is only expected, so the file is read even when the release fails.
        EXPECT_EQ(system.release(), kResultOk);
        return readWav(recordingPath);
    }

    static studio::PlaybackState state(studio::EventInstance* instance) {
        // Starts at Stopped, so a failed call also reads as Stopped, besides the failure it
        // records.
        studio::PlaybackState current = studio::PlaybackState::Stopped;
        EXPECT_EQ(instance->getPlaybackState(&current), kResultOk);
        return current;
    }

    static int instanceCount(studio::EventDescription* description) {
        // Starts at -1 so that a failed call cannot be mistaken for a count of zero.
        int count = -1;
        EXPECT_EQ(description->getInstanceCount(&count), kResultOk);
        return count;
    }

    std::string directory;
    std::string recordingPath;
    studio::System system;
    studio::Bank masterBank;
};

TEST_F(StudioPlayback, ClickIsRecordedForItsLength) {
    startKit();
    startEvent("event:/General/click");
    update(30);
    const Recording recording = finish();
    // Exactly 30 updates' worth of frames: the recorder writes nothing outside update calls.
    ASSERT_EQ(recording.frames(), 30 * kFramesPerUpdate);
    EXPECT_GT(recording.peak(), 1000);
    // The audible span must match the 0.08 s click to within a millisecond, so the click is
    // neither cut short nor drawn out.
    EXPECT_NEAR(static_cast<double>(recording.audibleFrames(kQuiet)), kClickFrames, kLengthTolerance);
    EXPECT_LT(recording.firstAudibleFrame(kQuiet), kFramesPerUpdate) << "the click starts with the first update";
}

// A bus's fader scales every voice routed through it, including through the buses below it.
TEST_F(StudioPlayback, FaderLevelsScaleTheVoicesOfTheirBuses) {
    // Each case lowers one bus, plays a click for 10 updates, and puts the bus back to 1. Case i
    // is then measured in block i + 1, because block 0 holds the full-level reference.
    struct Case {
        const char* bus;
        float level;
        double expectedRatio;
    };
    const Case cases[] = {
        {"bus:/bruitage", 0.0f, 0.0},
        {"bus:/", 0.0f, 0.0},
        {"bus:/bruitage", 0.5f, 0.5},
        {"bus:/background", 0.0f, 1.0},
    };
    // The first click plays at full level for one block; its peak is the reference for every
    // ratio.
    startKit();
    startEvent("event:/General/click");
    update(10);
    for (const Case& test : cases) {
        ASSERT_EQ(bus(test.bus)->setFaderLevel(test.level), kResultOk);
        startEvent("event:/General/click");
        update(10);
        // Restoring the level before the next case keeps the cases from compounding.
        ASSERT_EQ(bus(test.bus)->setFaderLevel(1.0f), kResultOk);
    }
    const Recording recording = finish();
    const std::size_t block = 10 * kFramesPerUpdate;
    const int fullPeak = recording.peak(0, block);
    ASSERT_GT(fullPeak, 1000);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // For example, case 2 (bus:/bruitage at 0.5) is measured from 3 × block to 4 × block.
        const int peak = recording.peak((i + 1) * block, (i + 2) * block);
        // A silenced bus is compared with the dither floor, because a ratio to the reference would
        // be too loose near zero.
        if (cases[i].expectedRatio == 0.0) {
            EXPECT_LE(peak, kSilence) << cases[i].bus << " at 0 records silence";
        } else {
            EXPECT_NEAR(static_cast<double>(peak) / fullPeak, cases[i].expectedRatio, 0.05) << cases[i].bus;
        }
    }
}

// The game stops on any error: a level out of range is clamped, one that is not a number ignored.
TEST_F(StudioPlayback, FaderLevelsAreClampedNotRefused) {
    startKit();
    studio::Bus* effects = bus("bus:/bruitage");
    struct Case {
        float given;
        float kept;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The order matters: the NaN case follows 0.25 and expects 0.25 to stay, which shows that a
    // NaN leaves the previous level in place. -1 and -infinity both clamp to 0.
    const Case cases[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {-kInfinity, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.25f},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(effects->setFaderLevel(test.given), kResultOk) << test.given;
        float level = -1.0f;
        ASSERT_EQ(effects->getFaderLevel(&level), kResultOk);
        EXPECT_EQ(level, test.kept) << test.given;
    }
    // For +infinity only a finite level of at least 1 is required; the exact upper clamp is not
    // pinned.
    EXPECT_EQ(effects->setFaderLevel(kInfinity), kResultOk);
    float loudest = 0.0f;
    ASSERT_EQ(effects->getFaderLevel(&loudest), kResultOk);
    EXPECT_TRUE(std::isfinite(loudest) && loudest >= 1.0f) << loudest;
    EXPECT_EQ(effects->setPaused(true), kResultOk);
    EXPECT_EQ(effects->setPaused(true), kResultOk) << "paused twice";
}

TEST_F(StudioPlayback, PausedBusHoldsItsVoicesUntilResumed) {
    startKit();
    studio::EventInstance* click = startEvent("event:/General/click");
    // Two updates of sound come before the pause, so the first window below is loud.
    update(2);
    bool paused = false;
    ASSERT_EQ(bus("bus:/bruitage")->setPaused(true), kResultOk);
    ASSERT_EQ(bus("bus:/bruitage")->getPaused(&paused), kResultOk);
    EXPECT_TRUE(paused);
    update(20);
    EXPECT_EQ(state(click), studio::PlaybackState::Playing) << "a paused voice is still playing";
    ASSERT_EQ(bus("bus:/bruitage")->setPaused(false), kResultOk);
    update(20);
    EXPECT_EQ(state(click), studio::PlaybackState::Stopped);
    const Recording recording = finish();
    EXPECT_GT(recording.peak(0, 2 * kFramesPerUpdate), 1000);
    // The window starts at update 3, not 2: the update in which the pause is set is left out of
    // both checks.
    EXPECT_LE(recording.peak(3 * kFramesPerUpdate, 22 * kFramesPerUpdate), kSilence) << "while the bus is paused";
    // The click resumes where it was held, so the update right after the resume is loud again.
    EXPECT_GT(recording.peak(22 * kFramesPerUpdate, 23 * kFramesPerUpdate), 1000) << "after it resumes";
}

TEST_F(StudioPlayback, ReleasedInstancesAreFreedOnceTheyHaveStopped) {
    startKit();
    studio::EventDescription* click = event("event:/General/click");
    studio::EventInstance* oneShot = startEvent("event:/General/click");
    // Releasing at once marks the one-shot to be freed when an update finds it stopped.
    ASSERT_EQ(oneShot->release(), kResultOk);
    studio::EventInstance* kept = startEvent("event:/General/click");
    studio::EventDescription* run = event("event:/Oruk/Oruk_run");
    studio::EventInstance* loop = startEvent("event:/Oruk/Oruk_run");
    ASSERT_EQ(loop->release(), kResultOk);
    // Both clicks count as soon as they are made, whether released or not.
    EXPECT_EQ(instanceCount(click), 2);
    update(2);
    // Two updates are shorter than the 0.08 s click, so the released click is still alive.
    EXPECT_EQ(instanceCount(click), 2) << "still playing after two frames";
    update(8);
    // After ten updates both clicks have ended; only the released one is freed, and the kept one
    // stays counted while Stopped.
    EXPECT_EQ(instanceCount(click), 1) << "the released click played out and is gone";
    EXPECT_EQ(state(kept), studio::PlaybackState::Stopped);
    update(60);
    // Oruk_run is expected to loop: sixty updates later, the released instance is still counted.
    EXPECT_EQ(instanceCount(run), 1) << "a released loop plays on";
    ASSERT_EQ(loop->stop(studio::StopMode::Immediate), kResultOk);
    // An immediate stop frees the released loop at the next update.
    update(1);
    EXPECT_EQ(instanceCount(run), 0);
    EXPECT_EQ(instanceCount(click), 1);
}

// The game may call through a handle after the kit freed its object: a released one-shot that
// played out, or anything the system's release freed. Such calls are refused, never run.
TEST_F(StudioPlayback, HandlesOfFreedObjectsAreRefused) {
    startKit();
    studio::EventInstance* oneShot = startEvent("event:/General/click");
    ASSERT_EQ(oneShot->release(), kResultOk);
    update(10);
    // The released one-shot is freed after ten updates, so the click's description counts none.
    ASSERT_EQ(instanceCount(event("event:/General/click")), 0);
    EXPECT_EQ(oneShot->stop(studio::StopMode::Immediate), soundkit::kResultInvalidHandle);
    EXPECT_EQ(oneShot->start(), soundkit::kResultInvalidHandle);
    EXPECT_EQ(oneShot->release(), soundkit::kResultInvalidHandle);

    studio::EventDescription* atoms = event("event:/General/atoms");
    studio::EventInstance* instance = startEvent("event:/General/atoms");
    studio::ParameterInstance* pitch = nullptr;
    ASSERT_EQ(instance->getParameter("Atompitch", &pitch), kResultOk);
    // The system's release frees the description, the instance and the parameter that the handles
    // below still point to.
    ASSERT_EQ(system.release(), kResultOk);

    studio::EventDescription* description = nullptr;
    studio::EventInstance* created = nullptr;
    studio::ParameterInstance* parameter = nullptr;
    studio::ParameterDescription parameterDescription;
    soundkit::Attributes3D attributes;
    studio::PlaybackState playbackState = studio::PlaybackState::Stopped;
    bool is3D = false;
    soundkit::Guid id;
    int count = 0;
    float value = 0.0f;
    // A braced initializer list evaluates its elements from left to right, so the calls run in the
    // order listed; the instance release is tried before the parameter calls.
    const std::pair<const char*, soundkit::Result> calls[] = {
        {"instance start", instance->start()},
        {"instance stop", instance->stop(studio::StopMode::Immediate)},
        {"instance getDescription", instance->getDescription(&description)},
        {"instance get3DAttributes", instance->get3DAttributes(&attributes)},
        {"instance set3DAttributes", instance->set3DAttributes(&attributes)},
        {"instance getParameter", instance->getParameter("Atompitch", &parameter)},
        {"instance getPlaybackState", instance->getPlaybackState(&playbackState)},
        {"instance release", instance->release()},
        {"parameter getDescription", pitch->getDescription(&parameterDescription)},
        {"parameter setValue", pitch->setValue(0.5f)},
        {"parameter getValue", pitch->getValue(&value)},
        {"description createInstance", atoms->createInstance(&created)},
        {"description is3D", atoms->is3D(&is3D)},
        {"description getID", atoms->getID(&id)},
        {"description getInstanceCount", atoms->getInstanceCount(&count)},
    };
    for (const auto& [call, result] : calls) {
        EXPECT_EQ(result, soundkit::kResultInvalidHandle) << call;
    }
    // created started as null, so this holds whether a refused createInstance clears its output or
    // leaves it untouched.
    EXPECT_EQ(created, nullptr);
}

// A bus handle outlives neither the system nor its level: after the release its calls are refused.
TEST_F(StudioPlayback, BusHandlesAreRefusedAfterTheRelease) {
    startKit();
    studio::Bus* effects = bus("bus:/bruitage");
    // A level is set first so that the handle is shown to be working before the release.
    ASSERT_EQ(effects->setFaderLevel(0.5f), kResultOk);
    ASSERT_EQ(system.release(), kResultOk);
    float level = 0.0f;
    bool paused = false;
    EXPECT_EQ(effects->setFaderLevel(1.0f), soundkit::kResultInvalidHandle);
    EXPECT_EQ(effects->getFaderLevel(&level), soundkit::kResultInvalidHandle);
    EXPECT_EQ(effects->setPaused(true), soundkit::kResultInvalidHandle);
    EXPECT_EQ(effects->getPaused(&paused), soundkit::kResultInvalidHandle);
}

TEST_F(StudioPlayback, StoppingIsHarmlessInAnyState) {
    startKit();
    studio::EventInstance* instance = nullptr;
    ASSERT_EQ(event("event:/General/click")->createInstance(&instance), kResultOk);
    // Stopping an instance that was never started, with a fade-out, still succeeds.
    EXPECT_EQ(instance->stop(studio::StopMode::AllowFadeOut), kResultOk) << "never started";
    EXPECT_EQ(instance->start(), kResultOk);
    // The instance is stopped before any update, so none of its sound reaches the recording.
    EXPECT_EQ(instance->stop(studio::StopMode::Immediate), kResultOk);
    EXPECT_EQ(instance->stop(studio::StopMode::Immediate), kResultOk) << "stopped twice";
    EXPECT_EQ(state(instance), studio::PlaybackState::Stopped);
    update(5);
    const Recording recording = finish();
    EXPECT_LE(recording.peak(), kSilence) << "a stopped instance is not heard";
}

TEST_F(StudioPlayback, ParameterValuesAreClampedToTheirRange) {
    startKit();
    studio::EventInstance* atoms = startEvent("event:/General/atoms");
    studio::ParameterInstance* pitch = nullptr;
    ASSERT_EQ(atoms->getParameter("Atompitch", &pitch), kResultOk);
    ASSERT_NE(pitch, nullptr);
    studio::ParameterDescription description;
    ASSERT_EQ(pitch->getDescription(&description), kResultOk);
    // The parameter's range from the bank, 0 to 1, is the range the clamp cases below rely on.
    EXPECT_STREQ(description.name, "Atompitch");
    EXPECT_EQ(description.minimum, 0.0f);
    EXPECT_EQ(description.maximum, 1.0f);
    struct Case {
        float given;
        float kept;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Out-of-range and infinite values clamp to the nearer bound. The NaN follows 0.75, so keeping
    // 0.75 shows that a NaN is ignored.
    const Case cases[] = {
        {0.25f, 0.25f}, {2.0f, 1.0f}, {-3.0f, 0.0f}, {kInfinity, 1.0f}, {-kInfinity, 0.0f},
        {0.75f, 0.75f}, {std::numeric_limits<float>::quiet_NaN(), 0.75f},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(pitch->setValue(test.given), kResultOk) << test.given;
        float value = -1.0f;
        ASSERT_EQ(pitch->getValue(&value), kResultOk);
        EXPECT_EQ(value, test.kept) << test.given;
    }
    // missing is set to a non-null handle first, so the check below catches an output that a
    // refused lookup left untouched.
    studio::ParameterInstance* missing = pitch;
    EXPECT_EQ(atoms->getParameter("Volume", &missing), soundkit::kResultNotFound);
    EXPECT_EQ(missing, nullptr);
}

// With one channel the second click is not heard but still plays and ends like the first.
TEST_F(StudioPlayback, RunningOutOfVoicesPlaysUnheard) {
    startKit(1);
    studio::EventInstance* first = startEvent("event:/General/click");
    update(1);
    // The only voice belongs to the first click, yet the second instance still reports Playing.
    studio::EventInstance* second = startEvent("event:/General/click");
    EXPECT_EQ(state(second), studio::PlaybackState::Playing);
    update(10);
    EXPECT_EQ(state(first), studio::PlaybackState::Stopped);
    EXPECT_EQ(state(second), studio::PlaybackState::Stopped);
    const Recording recording = finish();
    // The second click starts one update later, so if it were heard its tail would extend the
    // audible span past one click's length.
    EXPECT_NEAR(static_cast<double>(recording.audibleFrames(kQuiet)), kClickFrames, kLengthTolerance)
        << "only the first click is heard";
}

TEST_F(StudioPlayback, AttributesKeepTheirLastFiniteValues) {
    startKit();
    studio::EventInstance* instance = startEvent("event:/Oruk/Oruk_run");
    // A null attribute pointer is refused; it is not treated as a reset.
    ASSERT_EQ(instance->set3DAttributes(nullptr), soundkit::kResultInvalidArgument);
    soundkit::Attributes3D attributes;
    ASSERT_EQ(instance->get3DAttributes(&attributes), kResultOk);
    attributes.position = {3.0f, 0.0f, -2.0f};
    ASSERT_EQ(instance->set3DAttributes(&attributes), kResultOk);
    // Only x becomes NaN. The read-back keeps x at 3 but takes the new finite velocity, so each
    // component is filtered on its own.
    attributes.position.x = std::numeric_limits<float>::quiet_NaN();
    attributes.velocity = {1.0f, 2.0f, 3.0f};
    ASSERT_EQ(instance->set3DAttributes(&attributes), kResultOk);
    soundkit::Attributes3D read;
    ASSERT_EQ(instance->get3DAttributes(&read), kResultOk);
    EXPECT_EQ(read.position.x, 3.0f);
    EXPECT_EQ(read.position.z, -2.0f);
    EXPECT_EQ(read.velocity.z, 3.0f);
    // The up vector comes from the first get3DAttributes and was never changed, so it holds the
    // default that get returned.
    EXPECT_EQ(read.up.y, 1.0f);
    bool positional = true;
    studio::EventDescription* description = nullptr;
    ASSERT_EQ(instance->getDescription(&description), kResultOk);
    ASSERT_EQ(description->is3D(&positional), kResultOk);
    // Oruk_run is not positional, yet its attributes are still stored and read back.
    EXPECT_FALSE(positional);
}

// A positional event is placed around the listener: to the right it is louder on the right.
TEST_F(StudioPlayback, PositionalEventsArePlacedAroundTheListener) {
    bankwriter::SoundSet set = sound_test::gameSoundSet();
    for (bankwriter::SoundSetEvent& candidate : set.events) {
        // Only the click is made positional. Writing the set into the test folder replaces the
        // copied banks before startKit loads them.
        candidate.positional = candidate.path == "event:/General/click";
    }
    std::string error;
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(set, directory, &error)) << error;
    startKit();
    bool positional = false;
    ASSERT_EQ(event("event:/General/click")->is3D(&positional), kResultOk);
    EXPECT_TRUE(positional);
    studio::EventInstance* click = nullptr;
    ASSERT_EQ(event("event:/General/click")->createInstance(&click), kResultOk);
    soundkit::Attributes3D attributes;
    // Four units along x from a listener that is never moved, which the test expects to land on
    // the right.
    attributes.position = {4.0f, 0.0f, 0.0f};
    ASSERT_EQ(click->set3DAttributes(&attributes), kResultOk);
    ASSERT_EQ(click->start(), kResultOk);
    update(10);
    const Recording recording = finish();
    int left = 0;
    int right = 0;
    for (std::size_t frame = 0; frame < recording.frames(); ++frame) {
        // The samples are interleaved: even indices are the left channel and odd ones the right,
        // so two channels are assumed.
        left = std::max(left, std::abs(static_cast<int>(recording.samples[2 * frame])));
        right = std::max(right, std::abs(static_cast<int>(recording.samples[2 * frame + 1])));
    }
    // A factor of two demands real panning, not just rounding differences between the channels.
    EXPECT_GT(right, 2 * left);
    EXPECT_GT(right, kQuiet);
}

// A bank unloaded and loaded again, here with a shorter click under the same GUIDs: the kit forgets
// the descriptions and sounds of the first load, whose handles are refused once it is gone.
TEST_F(StudioPlayback, ReloadedBankPlaysItsOwnSounds) {
    startKit();
    studio::EventDescription* firstClick = event("event:/General/click");
    startEvent("event:/General/click");
    update(30);

    ASSERT_EQ(masterBank.unload(), kResultOk);
    // flushCommands makes the unload complete before the checks below, and the one update brings
    // the recording to 31 updates.
    ASSERT_EQ(system.flushCommands(), kResultOk);
    update(1);
    int count = 0;
    // The first load's description handle is refused once its bank is gone.
    EXPECT_EQ(firstClick->getInstanceCount(&count), soundkit::kResultInvalidHandle);
    soundkit::Guid clickId;
    ASSERT_EQ(system.lookupID("event:/General/click", &clickId), kResultOk);
    studio::EventDescription* unloaded = nullptr;
    // The strings bank is still loaded, so the path still resolves to its GUID while no event
    // exists under it.
    EXPECT_EQ(system.getEventByID(&clickId, &unloaded), soundkit::kResultNotFound);

    bankwriter::SoundSet shorter = sound_test::gameSoundSet();
    for (bankwriter::PcmSample& sample : shorter.samples) {
        if (sample.name == "/General/click") {
            // Halving the click's frames is expected to halve its audible length, from 0.08 s to
            // about 0.04 s.
            sample.frames.resize(sample.frames.size() / 2);
        }
    }
    // The reloaded bank is written to a subfolder, leaving the first bank's file as it was.
    const std::string reloadDirectory = directory + "/reload";
    std::filesystem::create_directories(reloadDirectory);
    std::string error;
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(shorter, reloadDirectory, &error)) << error;
    ASSERT_EQ(system.loadBankFile((reloadDirectory + "/Master Bank.bank").c_str(), 0, &masterBank), kResultOk);
    startEvent("event:/General/click");
    update(30);

    Recording second = finish();
    // 31 updates of interleaved frames: the first 30 updates of play plus the update after the
    // unload, counted in samples by multiplying by the channel count.
    const std::size_t firstPart = 31 * kFramesPerUpdate * static_cast<std::size_t>(second.channels);
    ASSERT_GT(second.samples.size(), firstPart);
    second.samples.erase(second.samples.begin(), second.samples.begin() + static_cast<std::ptrdiff_t>(firstPart));
    // Only the part after the reload is measured, and it must hold a single half-length click.
    EXPECT_NEAR(static_cast<double>(second.audibleFrames(kQuiet)), 0.5 * kClickFrames, kLengthTolerance);
}

}  // namespace
