/*
 * Drives the simple audio engine facade through its shared instance. The first effect starts the
 * audio manager and sound engine lazily; after that the facade maps files to buffer ids, plays
 * effects with fixed settings, and forwards mute, enable and volume down the stack.
 * SimpleAudioEngine::end() in TearDown tears the shared stack down, so each test starts empty and
 * its file ids begin at 0.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>

#include "engine/sound/GxSimpleAudioEngine.h"
#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNBufferManager.h"
#include "engine/sound/SNLongAudioSource.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNSoundSource.h"
#include "engine/sound/SimpleAudioEngine.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/SoundContext.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

using gx::platform::HostNotificationCenter;
using gx::platform::SoundContext;

constexpr int kRate = 22050;

// Two effect files; the whole stack is torn down after each test.
class SimpleAudioEngineTest : public ::testing::Test {
protected:
    // Both files hold the same 0.2 s mono 16-bit tone, written as WAV into a folder the fixture
    // owns.
    void SetUp() override {
        const std::vector<std::int16_t> tone = sound_test::squareWave(kRate, 0.2, 440, 8000);
        ASSERT_TRUE(sound_test::writeSoundFile(first_, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, tone));
        ASSERT_TRUE(sound_test::writeSoundFile(second_, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, tone));
    }
    void TearDown() override { SimpleAudioEngine::end(); }

    // True when a play returned a real source name rather than one of the two failure values.
    static bool isSourceName(std::uint32_t result) { return result != SNSoundRefused && result != SNSoundNoSource; }

    sound_test::FixtureFolder folder_;
    const std::string first_ = folder_.path("first.wav");
    const std::string second_ = folder_.path("second.wav");
};

// Only the first effect starts the manager and posts kSNN_AudioManagerInitialised. The second play
// and repeated sharedEngine() calls reuse the same objects, so the counter ends at 1.
TEST_F(SimpleAudioEngineTest, TheFirstEffectStartsTheStackAndLaterOnesReuseIt) {
    int started = 0;
    HostNotificationCenter::defaultCenter().addObserver(
        this, kSNN_AudioManagerInitialised, [&started](const gx::platform::HostNotification&) { ++started; });
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    EXPECT_TRUE(isSourceName(engine->playEffect(first_, false)));
    EXPECT_EQ(SimpleAudioEngine::sharedEngine(), engine);
    EXPECT_EQ(engine->audioManager(), SNAudioManager::sharedManager());
    EXPECT_TRUE(isSourceName(engine->playEffect(first_, false)));
    HostNotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(SNAudioManager::sharedManagerState(), SNManagerInitialised);
    EXPECT_TRUE(engine->soundEngine()->functioning());
}

// Ids are handed out in order: first_ keeps 0 across its two plays, and second_ then gets 1.
TEST_F(SimpleAudioEngineTest, TheSameFileReusesItsBuffer) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    engine->playEffect(first_, false);
    engine->playEffect(first_, false);
    EXPECT_EQ(engine->bufferManager().bufferForFile(first_, false), 0);
    engine->playEffect(second_, false);
    EXPECT_EQ(engine->bufferManager().bufferForFile(second_, false), 1) << "the second play took no new id";
}

// A file that fails to load is refused and leaves no mapping and no reservable source. Its id is
// handed out again, so first_ then gets 0.
TEST_F(SimpleAudioEngineTest, AMissingFileIsRefusedAndKeepsNoBuffer) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    const std::string missing = folder_.path("missing.wav");
    EXPECT_EQ(engine->playEffect(missing, false), SNSoundRefused);
    EXPECT_EQ(engine->bufferManager().bufferForFile(missing, false), SNBufferNone);
    EXPECT_EQ(engine->soundSourceForFile(missing), nullptr);
    engine->preloadEffect(first_);
    EXPECT_EQ(engine->bufferManager().bufferForFile(first_, false), 0) << "the failed file's id is given out again";
}

// first_ takes 0 and second_ takes 1, and unloading first_ frees id 0 in both the file map and the
// sound engine. third then gets 0 rather than 2, and the 0.1 s duration shows buffer 0 now holds
// third's tone.
TEST_F(SimpleAudioEngineTest, AReleasedIdIsReusedBeforeANewOne) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    const std::string third = folder_.path("third.wav");
    ASSERT_TRUE(sound_test::writeSoundFile(third, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate,
                                           sound_test::squareWave(kRate, 0.1, 220, 8000)));
    engine->preloadEffect(first_);
    engine->preloadEffect(second_);
    engine->unloadEffect(first_);
    EXPECT_EQ(engine->bufferManager().bufferForFile(first_, false), SNBufferNone);
    EXPECT_FALSE(engine->soundEngine()->validateBufferId(0));
    engine->preloadEffect(third);
    EXPECT_EQ(engine->bufferManager().bufferForFile(third, false), 0);
    EXPECT_FLOAT_EQ(engine->soundEngine()->bufferDurationInSeconds(0), 0.1f);
}

// The gxsound bridge takes C strings; a missing file, a null pointer and an empty path are each
// refused.
TEST_F(SimpleAudioEngineTest, EffectsPlayCentredAtFullGainAndPitchOne) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    const std::uint32_t source = gxsound::SimpleAudioEngine::sharedEngine()->playEffect(first_.c_str(), false);
    ASSERT_TRUE(isSourceName(source));
    SoundContext& context = *engine->soundEngine()->openALContext();
    EXPECT_FLOAT_EQ(context.pitch(source), 1.0f);
    EXPECT_FLOAT_EQ(context.positionX(source), 0.0f);
    EXPECT_FLOAT_EQ(context.gain(source), 1.0f);
    EXPECT_EQ(context.looping(source), 0.0f);
    EXPECT_EQ(gxsound::SimpleAudioEngine::sharedEngine()->playEffect(folder_.path("gone.wav").c_str(), false),
              SNSoundRefused);
    EXPECT_EQ(gxsound::SimpleAudioEngine::sharedEngine()->playEffect(nullptr, false), SNSoundRefused);
    EXPECT_EQ(engine->playEffect("", false), SNSoundRefused);
}

// The expected value hashes the string: it starts at 0, then multiplies by 16777619 and xors in
// each byte, wrapping at 32 bits.
TEST_F(SimpleAudioEngineTest, TheBridgeNamesItsType) {
    std::uint32_t expected = 0;
    for (const char* character = "N7GXSOUND17SIMPLEAUDIOENGINEE"; *character != '\0'; ++character) {
        expected = expected * 16777619u ^ static_cast<unsigned char>(*character);
    }
    EXPECT_EQ(gxsound::SimpleAudioEngine::sharedEngine()->getClassTypeInfo(), expected);
}

// Muting reaches the manager, channels 0 and 1, and the listener gain, while effectsVolume() keeps
// 0.5. Unmuting brings the listener gain back to that 0.5.
TEST_F(SimpleAudioEngineTest, MuteSilencesEffectsAndMusicAndUnmuteRestoresThem) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    engine->setEffectsVolume(0.5f);
    engine->setMute(true);
    SNAudioManager& manager = *engine->audioManager();
    EXPECT_TRUE(manager.mute());
    EXPECT_TRUE(manager.audioSourceForChannel(0)->mute());
    EXPECT_TRUE(manager.audioSourceForChannel(1)->mute());
    EXPECT_FLOAT_EQ(engine->soundEngine()->openALContext()->listenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(engine->effectsVolume(), 0.5f);

    engine->setMute(false);
    EXPECT_FALSE(manager.audioSourceForChannel(0)->mute());
    EXPECT_FALSE(manager.audioSourceForChannel(1)->mute());
    EXPECT_FLOAT_EQ(engine->soundEngine()->openALContext()->listenerGain(), 0.5f);
}

// Disabling passes down to the sound engine, which refuses effects until it is enabled again.
TEST_F(SimpleAudioEngineTest, DisablingRefusesEffects) {
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    engine->setEnabled(false);
    EXPECT_FALSE(engine->soundEngine()->enabled());
    EXPECT_EQ(engine->playEffect(first_, false), SNSoundRefused);
    engine->setEnabled(true);
    EXPECT_TRUE(isSourceName(engine->playEffect(first_, false)));
}

// Asking for a source loads the file there and then into buffer 0 and reserves a source that plays
// it.
TEST_F(SimpleAudioEngineTest, AReservedSourceComesWithTheFilesSound) {
    std::shared_ptr<SNSoundSource> source = SimpleAudioEngine::sharedEngine()->soundSourceForFile(first_);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.2f);
    EXPECT_TRUE(source->play());
}

// After end(), the next sharedEngine() builds a new stack with an empty file map, and plays still
// work.
TEST_F(SimpleAudioEngineTest, EndingTheStackLetsItStartAgain) {
    SimpleAudioEngine::sharedEngine()->preloadEffect(first_);
    SimpleAudioEngine::end();
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    EXPECT_EQ(engine->bufferManager().bufferForFile(first_, false), SNBufferNone);
    EXPECT_TRUE(isSourceName(engine->playEffect(first_, false)));
}

}  // namespace
