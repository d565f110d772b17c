/*
 * Checks the sound stack when the configured playback device does not exist. Effects are refused,
 * music stays silent, and the missing-device notice is printed once across the shared engine and a
 * second engine made after it ends. Clearing the setting then lets a new shared engine play.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <string>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SimpleAudioEngine.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Counts non-overlapping matches by resuming the search after each one, so "aaaa" holds "aa"
    // twice.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// With no playback device the stack says so once, refuses every effect, keeps music silent and
// never crashes; it works again once a device is there.
TEST(MissingDeviceTest, TheStackSaysSoOnceAndRefusesEverything) {
    sound_test::FixtureFolder folder;
    const std::string effect = folder.path("effect.wav");
    ASSERT_TRUE(sound_test::writeSoundFile(effect, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050,
                                           sound_test::squareWave(22050, 0.2, 440, 8000)));
    // Overwrites any device already set, so this run cannot fall back on a real one.
    setenv("GX_SOUND_DEVICE", "a device that is not there", 1);

    ::testing::internal::CaptureStderr();
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    EXPECT_FALSE(engine->soundEngine()->functioning());
    EXPECT_EQ(engine->playEffect(effect, false), SNSoundRefused);
    EXPECT_EQ(engine->soundSourceForFile(effect), nullptr);
    engine->stopAllEffects();
    engine->pauseAllEffects();
    engine->resumeAllEffects();
    engine->setMute(true);
    engine->setMute(false);
    engine->playBackgroundMusic(effect, false);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    SimpleAudioEngine::end();
    // A fresh engine made after end() still finds no device, and the count below shows it prints
    // nothing new.
    EXPECT_FALSE(SNSoundEngine::create()->functioning());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(said, "no OpenAL playback device"), 1u) << said;

    // The rest passes only where the host has a working default device.
    unsetenv("GX_SOUND_DEVICE");
    const std::uint32_t played = SimpleAudioEngine::sharedEngine()->playEffect(effect, false);
    EXPECT_NE(played, SNSoundRefused);
    EXPECT_NE(played, SNSoundNoSource);
    SimpleAudioEngine::end();
}

}  // namespace
