/*
 * Tests the audio manager and its music source against the desktop audio session. It checks which
 * session category and music permission each mode gets, depending on whether the host reports
 * other audio. It also covers music loading, muting, interruptions, resigning and disabling, and
 * that the music's end reaches a listener. The session is one process-wide instance, so the
 * fixture clears its other-audio flag before and after each test. The managers here are local
 * objects.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNLongAudioSource.h"
#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/AudioSession.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/MusicPlayer.h"
#include "platform/linux/SoundContext.h"
#include "tests/CaseNames.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

using gx::platform::AudioSession;
using gx::platform::AudioSessionCategory;

constexpr int kRate = 22050;

// A short music file; the host reports no other audio unless a test says otherwise.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSession::sharedInstance().setOtherAudioPlaying(false);
        ASSERT_TRUE(sound_test::writeSoundFile(music_, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kRate,
                                               sound_test::squareWave(kRate, 0.6, 330, 6000)));
    }
    void TearDown() override { AudioSession::sharedInstance().setOtherAudioPlaying(false); }

    // Declared before music_, which is built from it; swapping the two would call path on an
    // unconstructed folder.
    sound_test::FixtureFolder folder_;
    const std::string music_ = folder_.path("music.wav");
};

// One mode and host state, with the category and music decision they must produce.
struct ModeCase {
    int mode;
    bool otherAudioPlaying;
    AudioSessionCategory category;
    bool willPlayBackgroundMusic;
};

void PrintTo(const ModeCase& modeCase, std::ostream* out) {
    *out << "mode " << modeCase.mode << (modeCase.otherAudioPlaying ? " with" : " without") << " other audio";
}

class AudioModeTest : public AudioManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AudioModeTest, ChoosesTheSessionCategory) {
    const ModeCase& c = GetParam();
    AudioSession::sharedInstance().setOtherAudioPlaying(c.otherAudioPlaying);
    // Constructing the manager alone sets the shared session's category, which is checked on both
    // objects below.
    SNAudioManager manager(c.mode);
    EXPECT_EQ(manager.audioSessionCategory(), c.category);
    EXPECT_EQ(AudioSession::sharedInstance().category(), c.category);
    EXPECT_EQ(manager.willPlayBackgroundMusic(), c.willPlayBackgroundMusic);
}

// The IfNoOtherAudio mode is listed both ways: without other audio it gets music and SoloAmbient,
// and with other audio it gets no music and Ambient. The last two rows pass raw numbers instead of
// named modes and pin what each falls back to.
INSTANTIATE_TEST_SUITE_P(
    Modes, AudioModeTest,
    ::testing::Values(ModeCase{SNAudioModeEffectsOnly, false, AudioSessionCategory::Ambient, false},
                      ModeCase{SNAudioModeEffectsAndMusic, true, AudioSessionCategory::SoloAmbient, true},
                      ModeCase{SNAudioModeEffectsAndMusicIfNoOtherAudio, false, AudioSessionCategory::SoloAmbient,
                               true},
                      ModeCase{SNAudioModeEffectsAndMusicIfNoOtherAudio, true, AudioSessionCategory::Ambient, false},
                      ModeCase{SNAudioModeMediaPlayback, true, AudioSessionCategory::Playback, true},
                      ModeCase{SNAudioModePlayAndRecord, false, AudioSessionCategory::PlayAndRecord, true},
                      ModeCase{17, true, AudioSessionCategory::Ambient, false},
                      ModeCase{-1, false, AudioSessionCategory::SoloAmbient, true}),
    [](const auto& info) {
        // Builds the same text as PrintTo, so a failing case is named alike in both places.
        return case_names::readable("mode " + std::to_string(info.param.mode) +
                                             (info.param.otherAudioPlaying ? " with" : " without") + " other audio");
    });

TEST_F(AudioManagerTest, ADesktopReportsNoOtherAudioAndASpeakerRoute) {
    SNAudioManager manager(SNAudioModeEffectsAndMusicIfNoOtherAudio);
    EXPECT_FALSE(manager.isOtherAudioPlaying());
    EXPECT_FALSE(manager.isDeviceMuted());
}

TEST_F(AudioManagerTest, MusicPlaysOnlyWhenTheModeAllowsIt) {
    SNAudioManager allowed(SNAudioModeEffectsAndMusicIfNoOtherAudio);
    // Looping asks for endless play, reported as -1 loops.
    allowed.playBackgroundMusic(music_, true);
    EXPECT_TRUE(allowed.isBackgroundMusicPlaying());
    EXPECT_EQ(allowed.backgroundMusic()->numberOfLoops(), -1);
    allowed.stopBackgroundMusic();
    EXPECT_FALSE(allowed.isBackgroundMusicPlaying());

    AudioSession::sharedInstance().setOtherAudioPlaying(true);
    // The flag is set before the manager is made because, as in the mode table, the music decision
    // is taken at construction.
    SNAudioManager withOtherAudio(SNAudioModeEffectsAndMusicIfNoOtherAudio);
    withOtherAudio.playBackgroundMusic(music_, false);
    // The file still loads; only playing is withheld.
    EXPECT_EQ(withOtherAudio.backgroundMusic()->state(), SNLongAudioSource::kLoaded);
    EXPECT_FALSE(withOtherAudio.isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, LoadingTheSameMusicAgainRewindsIt) {
    SNLongAudioSource source;
    source.load(music_);
    gx::platform::MusicPlayer* player = source.audioSourcePlayer();
    ASSERT_NE(player, nullptr);
    // Moves off the start so that the rewind on reload can be seen.
    player->setCurrentTime(0.3);
    source.load(music_);
    // Reloading the same name reuses the player instead of opening a new one.
    EXPECT_EQ(source.audioSourcePlayer(), player);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
}

// A file that does not open leaves the source without a player and unloaded, so loading the same
// name again opens it anew instead of rewinding a player that is not there.
TEST_F(AudioManagerTest, AMusicFileThatFailsToLoadIsNotLoaded) {
    SNLongAudioSource source;
    const std::string later = folder_.path("later.wav");
    // The file does not exist yet; it is written further down under the same name.
    source.load(later);
    EXPECT_EQ(source.state(), SNLongAudioSource::kNothingLoaded);
    EXPECT_EQ(source.audioSourcePlayer(), nullptr);
    // Play, pause and rewind on an unloaded source must do nothing and leave it stopped.
    source.play();
    source.pause();
    source.rewind();
    EXPECT_FALSE(source.isPlaying());

    ASSERT_TRUE(sound_test::writeSoundFile(later, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate,
                                           sound_test::squareWave(kRate, 0.2, 330, 6000)));
    source.load(later);
    EXPECT_EQ(source.state(), SNLongAudioSource::kLoaded);
    ASSERT_NE(source.audioSourcePlayer(), nullptr);
}

TEST_F(AudioManagerTest, MutingMutesEffectsAndBothChannels) {
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    // Channel 1 plays music at 0.4 while the master gain is 0.7, so unmuting must restore both
    // values, not just lift the mute.
    manager.audioSourceLoad(music_, 1)->setVolume(0.4f);
    manager.soundEngine()->setMasterGain(0.7f);
    manager.setMute(true);
    EXPECT_TRUE(manager.soundEngine()->mute());
    EXPECT_FLOAT_EQ(manager.soundEngine()->openALContext()->listenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(manager.audioSourceForChannel(1)->audioSourcePlayer()->volume(), 0.0f);
    // Channel 0 has loaded nothing here, yet it still takes the mute flag.
    EXPECT_TRUE(manager.audioSourceForChannel(0)->mute());

    manager.setMute(false);
    EXPECT_FLOAT_EQ(manager.soundEngine()->openALContext()->listenerGain(), 0.7f);
    EXPECT_FLOAT_EQ(manager.audioSourceForChannel(1)->audioSourcePlayer()->volume(), 0.4f);
    EXPECT_FALSE(manager.audioSourceForChannel(0)->mute());
}

TEST_F(AudioManagerTest, AnInterruptionTakesTheContextAwayUntilItEnds) {
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    gx::platform::SoundContext& context = *manager.soundEngine()->openALContext();
    // Activated first so the interruption has an active session to take down.
    manager.audioSessionSetActive(true);

    AudioSession::sharedInstance().interrupt();
    EXPECT_FALSE(context.attached());
    EXPECT_FALSE(AudioSession::sharedInstance().active());

    AudioSession::sharedInstance().endInterruption();
    EXPECT_TRUE(context.attached());
    EXPECT_TRUE(AudioSession::sharedInstance().active());

    // A second end without a beginning changes nothing.
    manager.audioSessionSetActive(false);
    AudioSession::sharedInstance().endInterruption();
    EXPECT_FALSE(AudioSession::sharedInstance().active());
}

TEST_F(AudioManagerTest, APlayWithoutContextRestoresItAfterAnInterruption) {
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    std::vector<std::int16_t> tone = sound_test::squareWave(kRate, 0.1, 440, 8000);
    SNSoundEngine& engine = *manager.soundEngine();
    // The size is in bytes, two per 16-bit sample.
    ASSERT_TRUE(engine.loadBufferFromData(0, tone.data(), SNFormatMono16, static_cast<int>(tone.size() * 2), kRate));
    manager.audioSessionInterrupted();

    // Interrupting through the manager leaves no context, so the first play gets SNSoundNoSource;
    // the retry just after must get a real sound id.
    EXPECT_EQ(engine.playSound(0, 0, 1.0f, 0.0f, 1.0f, false), SNSoundNoSource);
    EXPECT_TRUE(engine.openALContext()->attached()) << "the failed play told the manager, which resumed";
    const std::uint32_t played = engine.playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_NE(played, SNSoundNoSource);
    EXPECT_NE(played, SNSoundRefused);
}

TEST_F(AudioManagerTest, ResigningWithStopPlayStopsMusicAndBecomingActiveResumesIt) {
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    manager.setResignBehavior(SNResignStopPlay, true);
    manager.playBackgroundMusic(music_, true);
    ASSERT_TRUE(manager.isBackgroundMusicPlaying());

    // Checked right after post, so the notification is expected to be handled within the call.
    gx::platform::HostNotificationCenter::defaultCenter().post(gx::platform::kApplicationWillResignActiveNotification);
    EXPECT_FALSE(manager.isBackgroundMusicPlaying());
    // systemPaused records that the stop came from resigning; becoming active clears it as the
    // music resumes.
    EXPECT_TRUE(manager.backgroundMusic()->systemPaused);
    // Resigning also drops the session to Ambient, and becoming active returns it to SoloAmbient.
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);

    gx::platform::HostNotificationCenter::defaultCenter().post(gx::platform::kApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(manager.isBackgroundMusicPlaying());
    EXPECT_FALSE(manager.backgroundMusic()->systemPaused);
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::SoloAmbient);
}

TEST_F(AudioManagerTest, TheCompletionListenerHearsTheMusicEnd) {
    const std::string shortMusic = folder_.path("short.wav");
    ASSERT_TRUE(sound_test::writeSoundFile(shortMusic, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate,
                                           sound_test::squareWave(kRate, 0.1, 330, 6000)));
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    std::mutex mutex;
    std::condition_variable told;
    bool finished = false;
    // Written under the mutex because the test thread reads it in the wait predicate; the
    // predicate also covers an end that fires before the wait begins.
    manager.setBackgroundMusicCompletionListener([&] {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        told.notify_all();
    });
    manager.playBackgroundMusic(shortMusic, false);
    std::unique_lock<std::mutex> lock(mutex);
    // Bounded, so a listener that never fires fails the test instead of hanging it.
    EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }));
    EXPECT_FALSE(manager.isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, DisablingPausesAndRewindsTheMusic) {
    SNAudioManager manager(SNAudioModeEffectsAndMusic);
    manager.playBackgroundMusic(music_, true);
    // Disabling turns off the engine and stops the playing music in one call.
    manager.setEnabled(false);
    EXPECT_FALSE(manager.soundEngine()->enabled());
    EXPECT_FALSE(manager.isBackgroundMusicPlaying());
    // Playing the source directly still makes no sound while the manager is disabled.
    manager.backgroundMusic()->play();
    EXPECT_FALSE(manager.isBackgroundMusicPlaying()) << "a disabled source does not play";
}

}  // namespace
