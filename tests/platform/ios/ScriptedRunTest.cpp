#include "platform/ios/Shell.h"
#include "platform/linux/Excerpt.h"
#include "soundkit/System.h"
#include "tests/FileSizeCap.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UnusualText.h"
#include "tests/support/WavReading.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace shell::test {
namespace {

using test_support::FileSizeCap;

// The recorder mixes one game frame per kit update.
constexpr std::size_t kSamplesPerFrame =
    soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// Below this the output's dither, not a sound.
constexpr int kQuiet = 64;

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A headless run reads its key presses and screenshots from the input script: the validate press of
// frame 20 goes through the delegate's key map to the display screen, whose click sounds from that
// frame on a silent recording; each screenshot is the picture of its frame, the one the command line's
// screenshot of the same frame writes, and the press leads to the story.
TEST(ScriptedRun, TheScriptsPressIsHeardFromItsFrameAndItsScreenshotsAreOfTheirFrames) {
    constexpr long kPressFrame = 20;
    const std::string base = test_support::scratchFolder() + "ScriptedRun_" + std::to_string(getpid());
    const std::string scriptPath = base + ".input";
    const std::string recordingPath = base + ".wav";
    const std::string before = base + " before the press.png";
    const std::string after = base + "_after.png";
    const std::string chosen = base + "_chosen.png";
    std::ofstream(scriptPath) << "# validate pressed once\n"
                              << kPressFrame - 1 << " screenshot " << before << "\n"
                              << kPressFrame << " press validate\n"
                              << kPressFrame + 1 << " release validate\n"
                              << "60 screenshot " << after << "\n";
    std::filesystem::remove(recordingPath);
    setenv(soundkit::kOutputSetting, "wav", 1);
    setenv(soundkit::kRecordingPathSetting, recordingPath.c_str(), 1);

    ShellOptions options;
    options.headless = true;
    options.frames = 61;
    options.inputPath = scriptPath;
    options.screenshotPath = chosen;
    options.screenshotFrame = kPressFrame - 1;
    ASSERT_EQ(runGame(options), 0);
    unsetenv(soundkit::kOutputSetting);
    unsetenv(soundkit::kRecordingPathSetting);

    const std::string beforePicture = fileBytes(before);
    EXPECT_FALSE(beforePicture.empty());
    EXPECT_EQ(beforePicture, fileBytes(chosen));
    const std::string afterPicture = fileBytes(after);
    EXPECT_FALSE(afterPicture.empty());
    EXPECT_NE(afterPicture, beforePicture);
    const soundkit_test::Recording recording = soundkit_test::readWav(recordingPath);
    for (const std::string& path : {recordingPath, scriptPath, before, after, chosen}) {
        std::filesystem::remove(path);
    }
    ASSERT_EQ(recording.sampleRate, 48000);
    ASSERT_EQ(recording.channels, 2);
    // The recording starts with the display screen, a few frames into the run, and mixes a frame a frame:
    // the press's frame is counted back from the last one.
    const std::size_t framesFromThePress = static_cast<std::size_t>(*options.frames - kPressFrame + 1);
    ASSERT_GE(recording.frames(), (framesFromThePress + 5) * kSamplesPerFrame);
    const std::size_t pressSample = recording.frames() - framesFromThePress * kSamplesPerFrame;
    EXPECT_LE(recording.peak(0, pressSample - kSamplesPerFrame), kQuiet);
    EXPECT_GT(recording.peak(), 1000);
    const std::size_t first = recording.firstAudibleFrame(kQuiet);
    EXPECT_GE(first, pressSample - kSamplesPerFrame);
    EXPECT_LE(first, pressSample + 2 * kSamplesPerFrame);
}

// The player's quit: the display screen, the story, the welcome screen, its quit question answered Yes by
// keys. The game ends the run long before its frame count, cleanly, and the last picture is the
// question's.
TEST(ScriptedRun, YesToTheQuitQuestionEndsTheRunCleanly) {
    const std::string base = test_support::scratchFolder() + "ScriptedRun_quit_" + std::to_string(getpid());
    const std::string scriptPath = base + ".input";
    const std::string question = base + "_question.png";
    const std::string last = base + "_last.png";
    std::ofstream(scriptPath) << "30 press validate\n31 release validate\n"
                              << "90 press validate\n91 release validate\n"
                              << "150 press back\n151 release back\n"
                              << "180 press right\n181 release right\n"
                              << "190 screenshot " << question << "\n"
                              << "200 press validate\n201 release validate\n";
    ShellOptions options;
    options.headless = true;
    options.frames = 1000;
    options.inputPath = scriptPath;
    options.screenshotPath = last;
    bool ended = false;
    EXPECT_EQ(runGame(options, [&] { ended = gx::GxDirector::sharedDirector()->getRunningScene() == nullptr; }),
              kExitDone);
    EXPECT_TRUE(ended) << "the game ended the run";
    const std::string questionPicture = fileBytes(question);
    EXPECT_FALSE(questionPicture.empty());
    EXPECT_EQ(fileBytes(last), questionPicture) << "the question stays on screen to the end";
    for (const std::string& path : {scriptPath, question, last}) {
        std::filesystem::remove(path);
    }
}

// A screenshot's file name is quoted in the run's lines with its control bytes escaped, and a long one by
// its end: the lines name the picture that was not written without handing the terminal a control byte.
TEST(ScriptedRun, AScreenshotsFileNameIsQuotedEscapedAndShort) {
    const std::string scriptPath =
        test_support::scratchFolder() + "ScriptedRun_screenshot_name_" + std::to_string(getpid()) + ".input";
    constexpr std::size_t kShortLine = 320;
    for (const test_support::UnusualText& unusual :
         {test_support::kEscapeSequence, test_support::kBell, test_support::kCarriageReturn, test_support::kLongText}) {
        // In a folder that is not there: nothing is written, the lines say so.
        const std::string picture =
            test_support::scratchFolder() + "ScriptedRun_no_such_folder/shot" + unusual.text + ".png";
        std::ofstream(scriptPath) << "1 screenshot " << picture << "\n";
        ShellOptions options;
        options.headless = true;
        options.frames = 2;
        options.inputPath = scriptPath;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runGame(options), kExitFailed) << unusual.name;
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(unusual.shown + ".png could not be written\n"), std::string::npos)
            << unusual.name << ": " << log;
        EXPECT_EQ(test_support::controlBytesIn(log + output), "") << unusual.name << ": " << log;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), kShortLine) << unusual.name << ": " << line.substr(0, kShortLine);
        }
    }
    std::filesystem::remove(scriptPath);
}

// A recording asked for that cannot be opened, or whose writes start failing (a full disk), ends the
// run at once with the recording's status and one line naming the file and the reason.
TEST(ScriptedRun, ARecordingThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        std::string path;
        rlim_t fileSizeCap;
        const char* reason;
    };
    const std::string missingFolder = test_support::scratchFolder() + "ScriptedRun_no_such_folder/x.wav";
    const std::string capped =
        test_support::scratchFolder() + "ScriptedRun_capped_" + std::to_string(getpid()) + ".wav";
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
            status = runGame(options);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        unsetenv(soundkit::kOutputSetting);
        unsetenv(soundkit::kRecordingPathSetting);
        EXPECT_EQ(status, kExitRecordingFailed) << c.name;
        const std::string expected =
            "oruk: the sound recording " + gx::platform::pathExcerpt(c.path) + " could not be written: ";
        EXPECT_EQ(log.rfind(expected, 0), 0u) << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << c.name << ", one line: " << log;
    }
    std::filesystem::remove(capped);
}

}  // namespace
}  // namespace shell::test
