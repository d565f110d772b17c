#include "platform/ios/Shell.h"
#include "soundkit/System.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/soundkit/WavReading.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/resource.h>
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

// Caps the size of files this process writes (as a full disk would), and lifts the cap again.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

// A recording asked for that cannot be opened, or whose writes start failing (a full disk), ends the
// run at once with the recording's status and one line naming the file and the reason.
TEST(ScriptedRun, ARecordingThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        std::string path;
        rlim_t fileSizeCap;
        const char* reason;
    };
    const std::string missingFolder = ::testing::TempDir() + "ScriptedRun_no_such_folder/x.wav";
    const std::string capped = ::testing::TempDir() + "ScriptedRun_capped_" + std::to_string(getpid()) + ".wav";
    const Case cases[] = {
        {"full device", "/dev/full", RLIM_INFINITY, "No space left on device"},
        {"missing folder", missingFolder, RLIM_INFINITY, "No such file or directory"},
        {"disk full midway", capped, 32 * 1024, "File too large"},
    };
    for (const Case& c : cases) {
        setenv(soundkit::kOutputSetting, "wav", 1);
        setenv(soundkit::kRecordingPathSetting, c.path.c_str(), 1);
        ShellOptions options;
        options.headless = true;
        options.frames = 600;
        testing::internal::CaptureStderr();
        int status = 0;
        {
            std::optional<FileSizeCap> cap;
            if (c.fileSizeCap != RLIM_INFINITY) {
                cap.emplace(c.fileSizeCap);
            }
            status = runDemo(options);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        unsetenv(soundkit::kOutputSetting);
        unsetenv(soundkit::kRecordingPathSetting);
        EXPECT_EQ(status, kExitRecordingFailed) << c.name;
        const std::string expected = "oruk: the sound recording " + c.path + " could not be written: ";
        EXPECT_EQ(log.rfind(expected, 0), 0u) << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << c.name << ", one line: " << log;
    }
    std::filesystem::remove(capped);
}

}  // namespace
}  // namespace shell::test
