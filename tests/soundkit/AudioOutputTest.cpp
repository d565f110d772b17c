#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/linux/AudioOutput.h"
#include "tests/FileSizeCap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavReading.h"

namespace {

using test_support::FileSizeCap;

using gx::platform::AudioOutput;
using gx::platform::AudioOutputKind;
using gx::platform::AudioOutputSettings;
using soundkit_test::readWav;
using soundkit_test::Recording;

constexpr int kRate = 48000;
constexpr int kToneRate = 24000;
constexpr int kQuiet = 64;
constexpr int kEnoughVoices = 8;

std::string recordingPath() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs of one build folder running at the same time apart.
    return test_support::scratchFolder() + "soundkit_output_" + std::to_string(getpid()) + "_" +
           info->test_suite_name() + "_" + info->name() + ".wav";
}

// A steady tone, loud from its first frame to its last, so its length shows in a recording.
std::vector<std::int16_t> tone(double seconds) {
    std::vector<std::int16_t> frames(static_cast<std::size_t>(kToneRate * seconds));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = (i / 12) % 2 == 0 ? 8000 : -8000;
    }
    return frames;
}

std::unique_ptr<AudioOutput> openRecorder(const std::string& path) {
    AudioOutputSettings settings;
    settings.kind = AudioOutputKind::Recorder;
    settings.recorderSampleRate = kRate;
    settings.recordingPath = path;
    return AudioOutput::open(settings);
}

void renderSeconds(AudioOutput& output, double seconds) { output.render(static_cast<std::size_t>(kRate * seconds)); }

// Each test's recording is removed after it.
class AudioOutputTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(recordingPath()); }
};

TEST_F(AudioOutputTest, RecorderRecordsAVoiceForItsLength) {
    const std::string path = recordingPath();
    {
        std::unique_ptr<AudioOutput> output = openRecorder(path);
        ASSERT_EQ(output->kind(), AudioOutputKind::Recorder);
        const std::vector<std::int16_t> frames = tone(0.1);
        auto voice = output->createVoice(output->createClip(frames.data(), frames.size(), 1, kToneRate), kEnoughVoices);
        ASSERT_TRUE(voice->isHeard());
        voice->play();
        renderSeconds(*output, 0.05);
        EXPECT_TRUE(voice->isPlaying());
        renderSeconds(*output, 0.15);
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_NEAR(output->clock()->seconds(), 0.2, 1e-9);
        EXPECT_TRUE(output->finishRecording());
        renderSeconds(*output, 0.05);
    }
    const Recording recording = readWav(path);
    ASSERT_EQ(recording.sampleRate, kRate);
    ASSERT_EQ(recording.channels, AudioOutput::kRecorderChannels);
    EXPECT_EQ(recording.frames(), static_cast<std::size_t>(kRate * 0.2));
    EXPECT_NEAR(static_cast<double>(recording.audibleFrames(kQuiet)), kRate * 0.1, kRate * 0.002);
}

// Gain and pause as the kit's buses use them: a voice at gain 0 is silent, a paused voice is silent
// and keeps its place, so after resuming it plays its remaining part.
TEST_F(AudioOutputTest, GainAndPauseShapeTheRecording) {
    const std::string path = recordingPath();
    {
        std::unique_ptr<AudioOutput> output = openRecorder(path);
        const std::vector<std::int16_t> frames = tone(0.1);
        auto clip = output->createClip(frames.data(), frames.size(), 1, kToneRate);
        auto muted = output->createVoice(clip, kEnoughVoices);
        muted->setGain(0.0f);
        muted->play();
        renderSeconds(*output, 0.2);
        auto paused = output->createVoice(clip, kEnoughVoices);
        paused->play();
        renderSeconds(*output, 0.05);
        paused->setPaused(true);
        renderSeconds(*output, 0.2);
        EXPECT_TRUE(paused->isPlaying());
        paused->setPaused(false);
        renderSeconds(*output, 0.2);
        EXPECT_FALSE(paused->isPlaying());
    }
    const Recording recording = readWav(path);
    const auto at = [](double seconds) { return static_cast<std::size_t>(kRate * seconds); };
    EXPECT_LE(recording.peak(0, at(0.2)), kQuiet) << "a voice at gain 0";
    EXPECT_GT(recording.peak(at(0.2), at(0.25)), 1000) << "before the pause";
    EXPECT_LE(recording.peak(at(0.26), at(0.45)), kQuiet) << "while paused";
    EXPECT_GT(recording.peak(at(0.45), at(0.49)), 1000) << "after resuming";
    EXPECT_LE(recording.peak(at(0.51), at(0.65)), kQuiet) << "after the end";
}

// Past the voice limit a voice is not heard, but it plays, pauses and runs out like a heard one
// (here on the recorder's clock, so the test does not depend on the machine's speed).
TEST_F(AudioOutputTest, VoicesPastTheLimitKeepTimeUnheard) {
    std::unique_ptr<AudioOutput> output = openRecorder(recordingPath());
    const std::vector<std::int16_t> frames = tone(0.1);
    auto clip = output->createClip(frames.data(), frames.size(), 1, kToneRate);
    auto heard = output->createVoice(clip, 1);
    auto unheard = output->createVoice(clip, 1);
    EXPECT_TRUE(heard->isHeard());
    EXPECT_FALSE(unheard->isHeard());
    EXPECT_EQ(output->heardVoiceCount(), 1);
    unheard->play();
    renderSeconds(*output, 0.06);
    unheard->setPaused(true);
    renderSeconds(*output, 0.5);
    unheard->setPaused(false);
    EXPECT_TRUE(unheard->isPlaying());
    renderSeconds(*output, 0.05);
    EXPECT_FALSE(unheard->isPlaying());
    unheard->setLooping(true);
    unheard->play();
    renderSeconds(*output, 1.0);
    EXPECT_TRUE(unheard->isPlaying()) << "a looping voice never runs out";
    unheard->stop();
    EXPECT_FALSE(unheard->isPlaying());
    heard.reset();
    EXPECT_EQ(output->heardVoiceCount(), 0);
}

// Without a device the output is silent but keeps time on the wall clock.
TEST_F(AudioOutputTest, SilentOutputRunsVoicesOnTheWallClock) {
    AudioOutputSettings settings;
    settings.kind = AudioOutputKind::Silent;
    std::unique_ptr<AudioOutput> output = AudioOutput::open(settings);
    ASSERT_EQ(output->kind(), AudioOutputKind::Silent);
    const std::vector<std::int16_t> frames = tone(0.05);
    auto voice = output->createVoice(output->createClip(frames.data(), frames.size(), 1, kToneRate), kEnoughVoices);
    EXPECT_FALSE(voice->isHeard());
    voice->setGain(0.5f);
    voice->play();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FLOAT_EQ(voice->gain(), 0.5f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (voice->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(voice->isPlaying());
}

// Asked for, the silent output keeps the time it is asked to render, as a recorder does: a voice
// ends after as many frames however long they take.
TEST_F(AudioOutputTest, SilentOutputOnRenderedTimeRunsVoicesByTheFramesRendered) {
    AudioOutputSettings settings;
    settings.kind = AudioOutputKind::Silent;
    settings.recorderSampleRate = kRate;
    settings.silentOnRenderedTime = true;
    std::unique_ptr<AudioOutput> output = AudioOutput::open(settings);
    ASSERT_EQ(output->kind(), AudioOutputKind::Silent);
    const std::vector<std::int16_t> frames = tone(0.05);
    auto voice = output->createVoice(output->createClip(frames.data(), frames.size(), 1, kToneRate), kEnoughVoices);
    EXPECT_FALSE(voice->isHeard());
    voice->play();
    // Longer than the voice, as a slow frame on a busy machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(voice->isPlaying()) << "ended after 0.1 s of the wall clock with no frame rendered";
    renderSeconds(*output, 0.04);
    EXPECT_TRUE(voice->isPlaying());
    renderSeconds(*output, 0.02);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_NEAR(output->clock()->seconds(), 0.06, 1e-9);
}

// A recording that cannot be written falls back to the silent output, keeping the reason for its owner.
TEST_F(AudioOutputTest, UnwritableRecordingFallsBackToSilence) {
    std::unique_ptr<AudioOutput> output = openRecorder(test_support::scratchFolder() + "no-such-folder/x/out.wav");
    EXPECT_EQ(output->kind(), AudioOutputKind::Silent);
    EXPECT_NE(output->recordingFailure().find("No such file"), std::string::npos) << output->recordingFailure();
    EXPECT_FALSE(output->finishRecording());
}

// A recording whose writes start failing midway keeps the reason for its owner and the output goes on
// silently: its voices keep the rendered time and end when they would have.
TEST_F(AudioOutputTest, RecordingThatStopsBeingWritableGoesOnSilently) {
    constexpr rlim_t kCap = 16 * 1024;
    const std::string path = recordingPath();
    {
        FileSizeCap cap(kCap);
        std::unique_ptr<AudioOutput> output = openRecorder(path);
        ASSERT_EQ(output->kind(), AudioOutputKind::Recorder);
        EXPECT_EQ(output->recordingFailure(), "");
        const std::vector<std::int16_t> frames = tone(0.5);
        auto voice = output->createVoice(output->createClip(frames.data(), frames.size(), 1, kToneRate), kEnoughVoices);
        voice->play();
        for (int update = 0; update < 24; ++update) {
            renderSeconds(*output, 1.0 / 60);
        }
        EXPECT_EQ(output->kind(), AudioOutputKind::Silent);
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_NEAR(output->clock()->seconds(), 0.4, 1e-9);
        renderSeconds(*output, 0.2);
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_NE(output->recordingFailure(), "");
        EXPECT_FALSE(output->finishRecording());
    }
    EXPECT_LE(std::filesystem::file_size(path), kCap);
}

}  // namespace
