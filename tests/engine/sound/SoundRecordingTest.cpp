#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SimpleAudioEngine.h"
#include "platform/linux/AudioOutput.h"
#include "tests/engine/sound/SoundFixtures.h"
#include "tests/support/ScratchFolder.h"

// These tests record what the engine's sound stack plays through OpenAL Soft's wave-file output,
// which mixes in real time into the file named in its configuration.
namespace {

constexpr int kRate = 22050;
constexpr int kEffectTone = 880;
constexpr int kKitTone = 440;
constexpr int kMusicTone = 660;
// Far enough from every tone played for its strength to stay near silence.
constexpr int kUnplayedTone = 1250;
constexpr double kAudible = 0.01;

std::string& waveOutputPath() {
    static std::string path;
    return path;
}

// Lets the real-time mixer play what was started, then closes the stack (and with it the device,
// which completes the file) and reads the recording.
sound_test::Recording finishRecording(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    SimpleAudioEngine::end();
    return sound_test::readRecording(waveOutputPath());
}

class SoundRecordingTest : public ::testing::Test {
protected:
    void TearDown() override { SimpleAudioEngine::end(); }

    std::string writeTone(const std::string& name, double seconds, int frequency) {
        const std::string path = folder_.path(name);
        EXPECT_TRUE(sound_test::writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate,
                                               sound_test::squareWave(kRate, seconds, frequency, 12000)));
        return path;
    }

    sound_test::FixtureFolder folder_;
};

TEST_F(SoundRecordingTest, AnEffectFromAWavIsInTheRecording) {
    const std::string effect = writeTone("effect.wav", 0.3, kEffectTone);
    const std::uint32_t source = SimpleAudioEngine::sharedEngine()->playEffect(effect, false);
    ASSERT_NE(source, SNSoundRefused);
    ASSERT_NE(source, SNSoundNoSource);

    const sound_test::Recording recording = finishRecording(1.0);
    ASSERT_GT(recording.samples.size(), 0u);
    EXPECT_GT(sound_test::toneStrength(recording, kEffectTone), kAudible);
    EXPECT_LT(sound_test::toneStrength(recording, kUnplayedTone), kAudible / 10);
}

TEST_F(SoundRecordingTest, MusicStreamsIntoTheRecording) {
    const std::string music = writeTone("music.wav", 0.6, kMusicTone);
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    ASSERT_TRUE(engine->willPlayBackgroundMusic());
    engine->playBackgroundMusic(music, false);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());

    const sound_test::Recording recording = finishRecording(1.2);
    EXPECT_GT(sound_test::toneStrength(recording, kMusicTone), kAudible);
    EXPECT_LT(sound_test::toneStrength(recording, kEffectTone), kAudible / 10);
}

// The sound kit makes its own context current process-wide whenever it works; the engine's effect
// must still play through the engine's own context, leave the kit's current, and each sound must
// land in its own output's recording.
TEST_F(SoundRecordingTest, TheEngineAndTheSoundKitPlayAtOnce) {
    const std::string effect = writeTone("effect.wav", 0.4, kEffectTone);
    const std::string kitRecording = folder_.path("kit.wav");
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    engine->preloadEffect(effect);

    gx::platform::AudioOutputSettings settings;
    settings.kind = gx::platform::AudioOutputKind::Recorder;
    settings.recorderSampleRate = kRate;
    settings.recordingPath = kitRecording;
    {
        std::unique_ptr<gx::platform::AudioOutput> kit = gx::platform::AudioOutput::open(settings);
        ASSERT_EQ(kit->kind(), gx::platform::AudioOutputKind::Recorder);
        const std::vector<std::int16_t> kitTone = sound_test::squareWave(kRate, 0.4, kKitTone, 12000);
        auto voice = kit->createVoice(kit->createClip(kitTone.data(), kitTone.size(), 1, kRate), 4);
        ALCcontext* kitCurrent = alcGetCurrentContext();
        ASSERT_NE(kitCurrent, nullptr);

        voice->play();
        const std::uint32_t source = engine->playEffect(effect, false);
        EXPECT_NE(source, SNSoundRefused);
        EXPECT_NE(source, SNSoundNoSource);
        EXPECT_EQ(alcGetCurrentContext(), kitCurrent) << "the engine left the kit's context current";
        kit->render(static_cast<std::size_t>(kRate * 0.5));
    }

    const sound_test::Recording engineRecording = finishRecording(1.0);
    EXPECT_GT(sound_test::toneStrength(engineRecording, kEffectTone), kAudible);
    EXPECT_LT(sound_test::toneStrength(engineRecording, kKitTone), kAudible / 10);
    const sound_test::Recording kitOnly = sound_test::readRecording(kitRecording);
    EXPECT_GT(sound_test::toneStrength(kitOnly, kKitTone), kAudible);
    EXPECT_LT(sound_test::toneStrength(kitOnly, kEffectTone), kAudible / 10);
}

}  // namespace

// OpenAL Soft reads its driver and configuration once, on its first use: both are set before any
// test runs, with a wave file of this process's own.
int main(int argc, char** argv) {
    const std::string folder = test_support::scratchFolder() + "gx_sound_recording_" +
                               std::to_string(getpid());
    std::filesystem::create_directories(folder);
    waveOutputPath() = folder + "/output.wav";
    const std::string configuration = folder + "/openal.conf";
    std::ofstream(configuration) << "[wave]\nfile = " << waveOutputPath() << "\n";
    setenv("ALSOFT_CONF", configuration.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
