#include "platform/ios/Shell.h"
#include "soundkit/System.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/soundkit/WavReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

// The recorder mixes one game frame per kit update.
constexpr std::size_t kSamplesPerFrame =
    soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// Below this the output's dither, not a sound.
constexpr int kQuiet = 64;

// A headless run reads its key presses from the input script: the validate press of frame 12 goes
// through the delegate's key map to the demo's sound, and the recording is silent until that frame.
TEST(ScriptedRun, TheScriptsValidatePressIsHeardFromItsFrame) {
    constexpr long kPressFrame = 12;
    const std::string base = ::testing::TempDir() + "ScriptedRun_" + std::to_string(getpid());
    const std::string scriptPath = base + ".input";
    const std::string recordingPath = base + ".wav";
    std::ofstream(scriptPath) << "# validate pressed once\n" << kPressFrame << " press validate\n"
                              << kPressFrame + 1 << " release validate\n";
    std::filesystem::remove(recordingPath);
    setenv(soundkit::kOutputSetting, "wav", 1);
    setenv(soundkit::kRecordingPathSetting, recordingPath.c_str(), 1);

    ShellOptions options;
    options.headless = true;
    options.frames = 40;
    options.inputPath = scriptPath;
    ASSERT_EQ(runDemo(options), 0);
    unsetenv(soundkit::kOutputSetting);
    unsetenv(soundkit::kRecordingPathSetting);

    const soundkit_test::Recording recording = soundkit_test::readWav(recordingPath);
    std::filesystem::remove(recordingPath);
    std::filesystem::remove(scriptPath);
    ASSERT_EQ(recording.sampleRate, 48000);
    ASSERT_EQ(recording.channels, 2);
    ASSERT_GE(recording.frames(), 39 * kSamplesPerFrame);
    const std::size_t pressSample = (kPressFrame - 1) * kSamplesPerFrame;
    EXPECT_LE(recording.peak(0, pressSample), kQuiet);
    EXPECT_GT(recording.peak(), 1000);
    const std::size_t first = recording.firstAudibleFrame(kQuiet);
    EXPECT_GE(first, pressSample);
    EXPECT_LE(first, pressSample + 2 * kSamplesPerFrame);
}

}  // namespace
}  // namespace shell::test
