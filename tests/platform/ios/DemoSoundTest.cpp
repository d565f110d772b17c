#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/DemoApplication.h"
#include "platform/ios/DemoSound.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/SdlEvents.h"
#include "soundkit/System.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/soundkit/WavReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

using namespace gx::platform;

// The recorder mixes one game frame per kit update.
constexpr std::size_t kFramesPerUpdate = soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// The game's click lasts 0.08 s.
constexpr double kClickFrames = 0.08 * soundkit::System::kRecorderSampleRate;
constexpr double kLengthTolerance = soundkit::System::kRecorderSampleRate / 1000.0;
// Below this the output's dither, not a sound.
constexpr int kQuiet = 64;

std::string testPath(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs from other build folders at the same time apart.
    return ::testing::TempDir() + "DemoSound_" + std::to_string(getpid()) + "_" + info->name() + suffix;
}

// The whole road of the validate key in a headless run: the delegate's key map, the pad observers,
// the demo's sound, the kit's per-frame update, the recorder. Silence before the press, the click after.
TEST(DemoSound, ReturnKeyPlaysTheClickIntoTheRecording) {
    const std::string recordingPath = testPath(".wav");
    std::filesystem::remove(recordingPath);
    ASSERT_EQ(setenv(soundkit::kOutputSetting, "wav", 1), 0);
    ASSERT_EQ(setenv(soundkit::kRecordingPathSetting, recordingPath.c_str(), 1), 0);
    EAGLView::setUseOffscreenLayers(true);
    gx::GxTime::useManualClock(gx::gxTimeRecord{1000, 0});
    constexpr int kFramesBeforePress = 10;
    {
        GameBundleRoot bundle;
        testing::internal::CaptureStderr();
        AppDelegate delegate([] { return std::make_unique<DemoApplication>(); });
        delegate.applicationDidFinishLaunchingWithOptions();
        const std::string setUpLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(setUpLog.find("sound kit"), std::string::npos) << setUpLog;
        auto* application = dynamic_cast<DemoApplication*>(gx::GxApplication::sharedApplication());
        ASSERT_NE(application, nullptr);
        HostNotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification);
        HostNotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
        ASSERT_NE(application->sound(), nullptr);
        gx::GxDirectorCaller* caller = gx::GxDirectorCaller::sharedDirectorCaller();
        const auto runFrames = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                ASSERT_TRUE(caller->stepFrame());
            }
        };
        runFrames(kFramesBeforePress);
        delegate.gxKeyUpdate(kKeyCodeReturn, true);
        runFrames(1);
        delegate.gxKeyUpdate(kKeyCodeReturn, false);
        runFrames(20);
    }
    gx::GxTime::useWallClock();
    unsetenv(soundkit::kOutputSetting);
    unsetenv(soundkit::kRecordingPathSetting);

    const soundkit_test::Recording recording = soundkit_test::readWav(recordingPath);
    std::filesystem::remove(recordingPath);
    ASSERT_EQ(recording.sampleRate, soundkit::System::kRecorderSampleRate);
    // The scene's audio node updates the kit from the scene's first frame on stage, the second one.
    ASSERT_GE(recording.frames(), (kFramesBeforePress + 20) * kFramesPerUpdate);
    // The first updates run before the press: nothing may sound there.
    const std::size_t pressFrame = (kFramesBeforePress - 1) * kFramesPerUpdate;
    EXPECT_LE(recording.peak(0, pressFrame), kQuiet);
    EXPECT_GT(recording.peak(), 1000);
    const std::size_t first = recording.firstAudibleFrame(kQuiet);
    EXPECT_GE(first, pressFrame);
    EXPECT_LE(first, pressFrame + 3 * kFramesPerUpdate);
    // One click, not a loop nor a repeat.
    EXPECT_NEAR(static_cast<double>(recording.audibleFrames(kQuiet)), kClickFrames, kLengthTolerance);
}

// The game cannot run without its banks: its application stops at start, naming the missing file.
TEST(DemoSound, WithoutTheBanksTheProgramStopsNamingTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string emptyFolder = testPath("_empty");
    std::filesystem::create_directories(emptyFolder);
    setResourceRoot(emptyFolder);
    EXPECT_DEATH({ DemoApplication application; },
                 "oruk: sound kit: the bank \"Master Bank.bank\" is not among the resources");
    setResourceRoot("");
    std::filesystem::remove_all(emptyFolder);
}

}  // namespace
}  // namespace shell::test
