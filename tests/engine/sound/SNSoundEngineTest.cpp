/*
 * Exercises the sound engine against its null output device. It covers source groups and how plays
 * pick a source, reserved sources, refusal of bad ids, buffer loading and sizing, pause and
 * resume, mute and master gain, and a notice when no context is current. It also covers batch
 * loading on a queue, a race between loading and playing, and an engine built without a context.
 * Most checks read state back through the engine's sound context, so they see what the device was
 * actually told. Every test gets a fresh engine with buffer 0 loaded.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/GxArray.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxString.h"
#include "engine/sound/SNBufferLoadRequest.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNSoundSource.h"
#include "engine/sound/SNTypes.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/SoundContext.h"
#include "tests/CaseNames.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

using gx::platform::HostNotificationCenter;

// Sample rate of every generated tone; the expected durations follow from it, such as 0.1 s of
// mono 16-bit samples.
constexpr int kRate = 22050;

// One loaded buffer of a short tone in buffer 0 and, for plays that must stay busy, looping plays.
class SoundEngineTest : public ::testing::Test {
protected:
    // The byte size passed to the load is sample count times sizeof(int16_t), since the format is
    // mono 16-bit.
    void SetUp() override {
        engine_ = SNSoundEngine::create();
        ASSERT_TRUE(engine_->functioning()) << "the null output opens a device";
        tone_ = sound_test::squareWave(kRate, 0.1, 440, 8000);
        ASSERT_TRUE(engine_->loadBufferFromData(0, tone_.data(), SNFormatMono16,
                                                static_cast<int>(tone_.size() * sizeof(std::int16_t)), kRate));
    }

    // Plays buffer 0 at pitch 1, centred, at full gain and looping, so the source stays busy while
    // a test fills a group. Returns the source name, or SNSoundNoSource or SNSoundRefused.
    std::uint32_t playLooping(int group = 0) { return engine_->playSound(0, group, 1.0f, 0.0f, 1.0f, true); }

    std::shared_ptr<SNSoundEngine> engine_;
    std::vector<std::int16_t> tone_;
};

// A new engine puts all its sources into a single group 0. It starts enabled and unmuted, with the
// initial buffer table size.
TEST_F(SoundEngineTest, StartsWithEverySourceInGroupZero) {
    EXPECT_EQ(engine_->sourceTotal(), SNSoundEngine::kMaximumSources);
    EXPECT_EQ(engine_->sourceGroupTotal(), 1u);
    EXPECT_EQ(engine_->bufferTotal(), SNSoundEngine::kInitialBufferTotal);
    EXPECT_TRUE(engine_->enabled());
    EXPECT_FALSE(engine_->mute());
    EXPECT_TRUE(engine_->getGainWorks());
}

// Busy sources are taken in turn. After every source has one looping play, the next play takes the
// first source again and the one after it the second.
TEST_F(SoundEngineTest, TheThirtyThirdEffectTakesTheFirstSourceAgain) {
    std::vector<std::uint32_t> played;
    for (int play = 0; play < SNSoundEngine::kMaximumSources; ++play) {
        played.push_back(playLooping());
    }
    EXPECT_EQ(std::set<std::uint32_t>(played.begin(), played.end()).size(),
              static_cast<std::size_t>(SNSoundEngine::kMaximumSources));
    EXPECT_EQ(playLooping(), played[0]);
    EXPECT_EQ(playLooping(), played[1]);
}

// Marked non-interruptible, a full group steals no busy source and returns SNSoundNoSource.
// Stopping one source makes exactly that source the next one handed out.
TEST_F(SoundEngineTest, AFullNonInterruptibleGroupHasNoSource) {
    engine_->setSourceGroupNonInterruptible(0, true);
    std::vector<std::uint32_t> played;
    for (int play = 0; play < SNSoundEngine::kMaximumSources; ++play) {
        played.push_back(playLooping());
        ASSERT_NE(played.back(), SNSoundNoSource);
    }
    EXPECT_EQ(playLooping(), SNSoundNoSource);

    engine_->stopSound(played[5]);
    EXPECT_EQ(playLooping(), played[5]) << "a stopped source is free again";
}

// A reserved source is skipped while a shared_ptr to it is held, and three full rounds never reach
// it. Once the last pointer is reset it rejoins the group, so one more round uses it.
TEST_F(SoundEngineTest, AReservedSourceIsNeverTakenByGroupPlays) {
    std::shared_ptr<SNSoundSource> reserved = engine_->soundSourceForSound(0, 0);
    ASSERT_NE(reserved, nullptr);
    for (int play = 0; play < 3 * SNSoundEngine::kMaximumSources; ++play) {
        ASSERT_NE(playLooping(), reserved->sourceId());
    }
    const std::uint32_t reservedName = reserved->sourceId();
    reserved.reset();
    std::set<std::uint32_t> used;
    for (int play = 0; play < SNSoundEngine::kMaximumSources; ++play) {
        used.insert(playLooping());
    }
    EXPECT_EQ(used.count(reservedName), 1u) << "released, it joins the round again";
}

// Group 1 is defined with zero sources, so both a play and a reservation there fail, while group 0
// still plays.
TEST_F(SoundEngineTest, AGroupWithoutSourcesHasNoSource) {
    const int counts[] = {SNSoundEngine::kMaximumSources, 0};
    ASSERT_TRUE(engine_->defineSourceGroups(counts, 2));
    EXPECT_EQ(engine_->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), SNSoundNoSource);
    EXPECT_EQ(engine_->soundSourceForSound(0, 1), nullptr);
    EXPECT_NE(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), SNSoundNoSource);
}

// Non-integer elements count as zero, so the counts 2, "three", 30 make three groups and group 1
// has no sources. Group 0 has two, so its third play wraps back to the first source.
TEST_F(SoundEngineTest, GroupsDefinedFromAnArrayCountOtherElementsAsZero) {
    gx::GxArray* counts = gx::GxArray::create(gx::GxInteger::create(2), gx::GxString::create("three"),
                                              gx::GxInteger::create(30), nullptr);
    ASSERT_TRUE(engine_->defineSourceGroups(counts));
    ASSERT_EQ(engine_->sourceGroupTotal(), 3u);
    EXPECT_EQ(engine_->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), SNSoundNoSource);
    const std::uint32_t first = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    const std::uint32_t second = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_NE(first, second);
    EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), first) << "group 0 owns two sources";
}

// One play that must return SNSoundRefused, given by a buffer id and a group id.
struct RefusedPlay {
    const char* what;
    int soundId;
    int groupId;
};

void PrintTo(const RefusedPlay& play, std::ostream* out) { *out << play.what; }

class RefusedPlayTest : public SoundEngineTest, public ::testing::WithParamInterface<RefusedPlay> {};

// Each case runs on a fresh fixture, so the failing load of buffer 2 is repeated every time and
// must itself report failure.
TEST_P(RefusedPlayTest, IsRefused) {
    // Buffer 1 is empty, buffer 2 failed to load.
    EXPECT_FALSE(engine_->loadBufferFromData(2, nullptr, SNFormatMono16, 0, kRate));
    const RefusedPlay& c = GetParam();
    EXPECT_EQ(engine_->playSound(c.soundId, c.groupId, 1.0f, 0.0f, 1.0f, false), SNSoundRefused) << c.what;
}

// Buffer id 64 and group id 1 are the first ids past their tables in a fresh fixture, so those
// cases sit just beyond the end.
INSTANTIATE_TEST_SUITE_P(Plays, RefusedPlayTest,
                         ::testing::Values(RefusedPlay{"empty buffer", 1, 0}, RefusedPlay{"failed buffer", 2, 0},
                                           RefusedPlay{"negative buffer id", -1, 0},
                                           RefusedPlay{"buffer id at the table's end", 64, 0},
                                           RefusedPlay{"buffer id far beyond", 1 << 30, 0},
                                           RefusedPlay{"negative group id", 0, -1},
                                           RefusedPlay{"group id at the table's end", 0, 1},
                                           RefusedPlay{"group id far beyond", 0, 1 << 30}),
                         [](const ::testing::TestParamInfo<RefusedPlay>& info) { return case_names::readable(info.param.what); });

// Setters given ids outside their tables must simply return; only the getters and loads have
// results to check.
TEST_F(SoundEngineTest, OutOfTableIdsAreRejectedEverywhere) {
    EXPECT_FALSE(engine_->sourceGroupEnabled(-1));
    EXPECT_FALSE(engine_->sourceGroupEnabled(7));
    engine_->setSourceGroupEnabled(7, true);
    engine_->setSourceGroupNonInterruptible(-3, true);
    engine_->stopSourceGroup(9);
    EXPECT_FALSE(engine_->unloadBuffer(-1));
    EXPECT_FALSE(engine_->unloadBuffer(64));
    EXPECT_FALSE(engine_->loadBufferFromData(-1, tone_.data(), SNFormatMono16, 2, kRate));
    EXPECT_EQ(engine_->soundSourceForSound(99, 0), nullptr);
    EXPECT_EQ(engine_->soundSourceForSound(0, 5), nullptr);
}

// Setting the group's flag to true stops its playing source and refuses new plays in it. Setting
// it back to false lets plays through again.
TEST_F(SoundEngineTest, ASilencedGroupRefusesAndStops) {
    const std::uint32_t playing = playLooping();
    engine_->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine_->sourceGroupEnabled(0));
    EXPECT_EQ(engine_->openALContext()->state(playing), gx::platform::SoundSourceState::Stopped);
    EXPECT_EQ(playLooping(), SNSoundRefused);
    engine_->setSourceGroupEnabled(0, false);
    EXPECT_NE(playLooping(), SNSoundRefused);
}

// Disabling stops what is playing and refuses later plays.
TEST_F(SoundEngineTest, ADisabledEngineRefusesAndStops) {
    const std::uint32_t playing = playLooping();
    engine_->setEnabled(false);
    EXPECT_EQ(engine_->openALContext()->state(playing), gx::platform::SoundSourceState::Stopped);
    EXPECT_EQ(playLooping(), SNSoundRefused);
}

// Pitch, pan (read back as the source's x position) and gain reach the context unchanged. Resume
// only restarts a paused source; a stopped one stays stopped, both for a single sound and for
// resumeAllSounds.
TEST_F(SoundEngineTest, PlaysWithTheGivenSettings) {
    const std::uint32_t source = engine_->playSound(0, 0, 1.5f, -0.5f, 0.25f, true);
    gx::platform::SoundContext& context = *engine_->openALContext();
    EXPECT_FLOAT_EQ(context.pitch(source), 1.5f);
    EXPECT_FLOAT_EQ(context.positionX(source), -0.5f);
    EXPECT_FLOAT_EQ(context.gain(source), 0.25f);
    EXPECT_NE(context.looping(source), 0.0f);
    EXPECT_EQ(context.state(source), gx::platform::SoundSourceState::Playing);

    engine_->pauseSound(source);
    EXPECT_EQ(context.state(source), gx::platform::SoundSourceState::Paused);
    engine_->resumeSound(source);
    EXPECT_EQ(context.state(source), gx::platform::SoundSourceState::Playing);
    engine_->stopSound(source);
    engine_->resumeSound(source);
    EXPECT_EQ(context.state(source), gx::platform::SoundSourceState::Stopped) << "only a paused sound resumes";

    const std::uint32_t paused = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    engine_->pauseAllSounds();
    EXPECT_EQ(context.state(paused), gx::platform::SoundSourceState::Paused);
    engine_->resumeAllSounds();
    EXPECT_EQ(context.state(paused), gx::platform::SoundSourceState::Playing);
    EXPECT_EQ(context.state(source), gx::platform::SoundSourceState::Stopped) << "resuming all starts no stopped sound";
    engine_->stopAllSounds();
    EXPECT_EQ(context.state(paused), gx::platform::SoundSourceState::Stopped);
}

struct DurationCase {
    int format;
    int size;
    int frequency;
    float seconds;
};

// Prints the format in hex, since it is a format constant rather than a count.
void PrintTo(const DurationCase& duration, std::ostream* out) {
    *out << duration.size << " bytes of format 0x" << std::hex << duration.format << std::dec << " at "
         << duration.frequency << " Hz";
}

class BufferDurationTest : public SoundEngineTest, public ::testing::WithParamInterface<DurationCase> {};

// Buffer 3 is filled with zero bytes, because only size, format and rate affect the readings.
TEST_P(BufferDurationTest, FollowsFormatSizeAndRate) {
    const DurationCase& c = GetParam();
    std::vector<std::uint8_t> silence(static_cast<std::size_t>(c.size));
    ASSERT_TRUE(engine_->loadBufferFromData(3, silence.data(), c.format, c.size, c.frequency));
    EXPECT_FLOAT_EQ(engine_->bufferDurationInSeconds(3), c.seconds);
    EXPECT_EQ(engine_->bufferSizeInBytes(3), c.size);
    EXPECT_EQ(engine_->bufferFrequencyInHertz(3), c.frequency);
}

// Expected seconds are bytes over channels times bytes per sample times rate. For example 176400 /
// (2·2·44100) = 1.0, and 4000 / (1·1·8000) = 0.5.
INSTANTIATE_TEST_SUITE_P(Formats, BufferDurationTest,
                         ::testing::Values(DurationCase{SNFormatStereo16, 176400, 44100, 1.0f},
                                           DurationCase{SNFormatMono16, 44100, 22050, 1.0f},
                                           DurationCase{SNFormatStereo8, 8000, 8000, 0.5f},
                                           DurationCase{SNFormatMono8, 4000, 8000, 0.5f}),
                         [](const auto& info) {
                             // Names each case by its format, since these cases carry no
                             // description string.
                             switch (info.param.format) {
                             case SNFormatStereo16:
                                 return std::string("Stereo16");
                             case SNFormatMono16:
                                 return std::string("Mono16");
                             case SNFormatStereo8:
                                 return std::string("Stereo8");
                             default:
                                 return std::string("Mono8");
                             }
                         });

// An empty, negative or out-of-range buffer id gives -1 for duration, size and frequency alike.
TEST_F(SoundEngineTest, InvalidBuffersHaveNoDuration) {
    EXPECT_EQ(engine_->bufferDurationInSeconds(1), -1.0f);
    EXPECT_EQ(engine_->bufferDurationInSeconds(-1), -1.0f);
    EXPECT_EQ(engine_->bufferSizeInBytes(1000), -1);
    EXPECT_EQ(engine_->bufferFrequencyInHertz(1), -1);
}

// Loading past the table grows it to the next multiple of sixteen above the id, so id 64 gives 80
// and id 100 gives 112. The grown entry then plays.
TEST_F(SoundEngineTest, TheBufferTableGrowsBySixteensPastTheLoadedId) {
    const int bytes = static_cast<int>(tone_.size() * sizeof(std::int16_t));
    ASSERT_TRUE(engine_->loadBufferFromData(64, tone_.data(), SNFormatMono16, bytes, kRate));
    EXPECT_EQ(engine_->bufferTotal(), 80);
    ASSERT_TRUE(engine_->loadBufferFromData(100, tone_.data(), SNFormatMono16, bytes, kRate));
    EXPECT_EQ(engine_->bufferTotal(), 112);
    EXPECT_NE(engine_->playSound(100, 0, 1.0f, 0.0f, 1.0f, false), SNSoundRefused);
}

// Replacing a buffer's data stops any source playing it, and the new 0.5 s duration shows the new
// data took its place. Unloading leaves the id invalid, so later plays are refused.
TEST_F(SoundEngineTest, ReloadingABufferStopsItsSourcesAndReplacesTheSound) {
    const std::uint32_t source = playLooping();
    std::vector<std::int16_t> longer = sound_test::squareWave(kRate, 0.5, 220, 4000);
    ASSERT_TRUE(engine_->loadBufferFromData(0, longer.data(), SNFormatMono16,
                                            static_cast<int>(longer.size() * sizeof(std::int16_t)), kRate));
    EXPECT_EQ(engine_->openALContext()->state(source), gx::platform::SoundSourceState::Stopped);
    EXPECT_FLOAT_EQ(engine_->bufferDurationInSeconds(0), 0.5f);

    ASSERT_TRUE(engine_->unloadBuffer(0));
    EXPECT_FALSE(engine_->validateBufferId(0));
    EXPECT_EQ(playLooping(), SNSoundRefused);
}

// Mute sets the listener gain to zero while masterGain() keeps reporting the set value. Unmute
// writes that value back to the listener.
TEST_F(SoundEngineTest, MuteAndUnmuteRestoreTheMasterGain) {
    engine_->setMasterGain(0.6f);
    engine_->setMute(true);
    EXPECT_FLOAT_EQ(engine_->openALContext()->listenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(engine_->masterGain(), 0.6f);
    engine_->setMute(false);
    EXPECT_FLOAT_EQ(engine_->openALContext()->listenerGain(), 0.6f);

    // A change while muted is kept for the unmute and not heard before it.
    engine_->setMute(true);
    // Changed while muted, the gain is stored but the listener stays at zero until unmute.
    engine_->setMasterGain(0.3f);
    EXPECT_FLOAT_EQ(engine_->openALContext()->listenerGain(), 0.0f);
    engine_->setMute(false);
    EXPECT_FLOAT_EQ(engine_->masterGain(), 0.3f);
}

// A fresh reservation reports pitch 1, centred, gain 1, not looping, and the 0.1 s duration of
// buffer 0.
TEST_F(SoundEngineTest, AReservedSourceControlsItsSound) {
    std::shared_ptr<SNSoundSource> source = engine_->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_FALSE(source->looping());
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.1f);

    source->setPitch(0.5f);
    source->setPan(0.75f);
    source->setGain(0.4f);
    source->setLooping(true);
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(source->pan(), 0.75f);
    EXPECT_TRUE(source->looping());
    ASSERT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());

    // While muted, the context gain stays at zero even as setGain records 0.8. Unmuting writes the
    // recorded 0.8 to the context.
    source->setMute(true);
    EXPECT_FLOAT_EQ(engine_->openALContext()->gain(source->sourceId()), 0.0f);
    source->setGain(0.8f);
    EXPECT_FLOAT_EQ(source->gain(), 0.8f);
    EXPECT_FLOAT_EQ(engine_->openALContext()->gain(source->sourceId()), 0.0f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(engine_->openALContext()->gain(source->sourceId()), 0.8f);

    // A disabled source stops and refuses to play.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
}

// The source does not keep the engine alive. Once the test drops the engine, play and isPlaying
// return false, duration is -1 and lastError() is nonzero.
TEST_F(SoundEngineTest, ASourceOutlivingItsEngineDoesNothing) {
    std::shared_ptr<SNSoundSource> source = engine_->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    engine_.reset();
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->durationInSeconds(), -1.0f);
    EXPECT_NE(source->lastError(), 0);
}

// With the context detached, a play gets SNSoundNoSource and posts kSNN_BadAlContext once. After
// reattaching, plays succeed and post nothing more. The observer is removed at the end because its
// callback captures the local counter.
TEST_F(SoundEngineTest, PlayingWithoutACurrentContextTellsTheAudioManager) {
    int told = 0;
    HostNotificationCenter::defaultCenter().addObserver(this, kSNN_BadAlContext,
                                                        [&told](const gx::platform::HostNotification&) { ++told; });
    engine_->openALContext()->detach();
    EXPECT_EQ(playLooping(), SNSoundNoSource);
    EXPECT_EQ(told, 1);
    engine_->openALContext()->attach();
    EXPECT_NE(playLooping(), SNSoundNoSource);
    EXPECT_EQ(told, 1);
    HostNotificationCenter::defaultCenter().removeObserver(this);
}

// A missing file and a good one are queued together. The completion notice may arrive on the
// loading thread, so the flag is set under the mutex and waited for with a ten-second limit.
TEST_F(SoundEngineTest, LoadsABatchOnAQueueAndTellsWhenDone) {
    sound_test::FixtureFolder folder;
    const std::string good = folder.path("good.wav");
    ASSERT_TRUE(sound_test::writeSoundFile(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, tone_));
    std::mutex mutex;
    std::condition_variable done;
    bool complete = false;
    HostNotificationCenter::defaultCenter().addObserver(this, kSNN_AsynchLoadComplete,
                                                        [&](const gx::platform::HostNotification&) {
                                                            std::lock_guard<std::mutex> lock(mutex);
                                                            complete = true;
                                                            done.notify_all();
                                                        });
    engine_->loadBuffersAsynchronously({std::make_shared<SNBufferLoadRequest>(5, folder.path("missing.wav")),
                                        std::make_shared<SNBufferLoadRequest>(6, good)});
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return complete; }));
    }
    // The observer goes before the locals its callback captures go out of scope.
    HostNotificationCenter::defaultCenter().removeObserver(this);
    // Progress reads 1.0 after completion. The missing file's id stays invalid, while the good
    // file loads with the tone's 0.1 s duration.
    EXPECT_FLOAT_EQ(engine_->asynchLoadProgress(), 1.0f);
    EXPECT_FALSE(engine_->validateBufferId(5));
    EXPECT_TRUE(engine_->validateBufferId(6));
    EXPECT_FLOAT_EQ(engine_->bufferDurationInSeconds(6), 0.1f);
}

// A batch load on another thread replaces the buffer that plays on this one: the record of which
// buffer each source holds is shared between them (ThreadSanitizer watches it).
TEST_F(SoundEngineTest, PlaysWhileAnotherThreadReplacesTheirBuffer) {
    // The loader thread reloads buffer 0 while this thread plays it. A play may be refused or find
    // no source during a reload, so only plays returning a source name are counted, and at least
    // one must succeed.
    constexpr int kRounds = 200;
    const int bytes = static_cast<int>(tone_.size() * sizeof(std::int16_t));
    std::thread loader([this, bytes] {
        for (int round = 0; round < kRounds; ++round) {
            engine_->loadBufferFromData(0, tone_.data(), SNFormatMono16, bytes, kRate);
        }
    });
    int played = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::uint32_t source = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
        if (source != SNSoundRefused && source != SNSoundNoSource) {
            ++played;
        }
    }
    loader.join();
    EXPECT_GT(played, 0);
    EXPECT_TRUE(engine_->validateBufferId(0));
}

// The mixer rate is refused, so no context is created: the engine says it does not work, refuses
// every play and never touches the sources it could not make.
TEST(SoundEngineWithoutContextTest, RefusesEverythingAndTouchesNoSource) {
    // A mixer rate of 1 Hz makes create() fail to make a context. The rate is put back to 44100
    // straight after so that later engines open normally.
    SNSoundEngine::setMixerSampleRate(1.0f);
    std::shared_ptr<SNSoundEngine> engine = SNSoundEngine::create();
    SNSoundEngine::setMixerSampleRate(44100.0f);

    // Without a context the engine is not functioning, has no sources, and refuses loads, plays
    // and reservations.
    EXPECT_FALSE(engine->functioning());
    EXPECT_FALSE(engine->enabled());
    EXPECT_EQ(engine->openALContext(), nullptr);
    EXPECT_EQ(engine->sourceTotal(), 0);
    std::vector<std::int16_t> tone = sound_test::squareWave(kRate, 0.1, 440, 8000);
    EXPECT_FALSE(engine->loadBufferFromData(0, tone.data(), SNFormatMono16, 100, kRate));
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), SNSoundRefused);
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    // These calls have no result to check; they must return with no sources to act on.
    engine->stopAllSounds();
    engine->pauseAllSounds();
    engine->resumeAllSounds();
    engine->stopSound(1);
    engine->setMute(true);
    engine->setMute(false);
    EXPECT_FALSE(engine->unloadBuffer(0));
}

}  // namespace
