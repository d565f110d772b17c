#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"
#include "game/NXApplicationContext.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/GameApplication.h"
#include "platform/ios/Shell.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "soundkit/System.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

using namespace gx::platform;

// The recorder mixes one game frame per kit update.
constexpr std::size_t kFramesPerUpdate = soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// Below this the output's dither, not a sound.
constexpr int kQuiet = 64;
// Enough for the first screen to come and take keys.
constexpr int kFramesBeforeKeys = 40;
// Frames from the first key on: the down arrow's press and release, the return key's, the story's coming.
constexpr int kFramesOfKeys = 4;
constexpr int kFramesAfterKeys = 30;

std::string testPath(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs of one build folder running at the same time apart.
    return test_support::scratchFolder() + "GameRoad_" + std::to_string(getpid()) + "_" + info->name() + suffix;
}

// The whole road of the keyboard's keys on the first screen: the host's key codes, the delegate's
// key map, the pad observers, the display screen's focus and press, their sounds through the sound
// kit into the recording (silent before the keys), and the story built at the quality chosen.
TEST(GameRoad, TheKeysChooseTheLowQualityWithAClickAndOpenTheStory) {
    const std::string recordingPath = testPath(".wav");
    std::filesystem::remove(recordingPath);
    ASSERT_EQ(setenv(soundkit::kOutputSetting, "wav", 1), 0);
    ASSERT_EQ(setenv(soundkit::kRecordingPathSetting, recordingPath.c_str(), 1), 0);
    EAGLView::setUseOffscreenLayers(true);
    gx::GxTime::useManualClock(gx::gxTimeRecord{1000, 0});
    int resolution = 0;
    bool storyShown = false;
    bool displayShown = false;
    {
        GameBundleRoot bundle;
        AppDelegate delegate([] { return std::make_unique<GameApplication>(); });
        delegate.applicationDidFinishLaunchingWithOptions();
        HostNotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification);
        HostNotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
        gx::GxDirectorCaller* caller = gx::GxDirectorCaller::sharedDirectorCaller();
        const auto runFrames = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                ASSERT_TRUE(caller->stepFrame());
            }
        };
        const auto press = [&](std::uint32_t keyCode) {
            delegate.gxKeyUpdate(keyCode, true);
            runFrames(1);
            delegate.gxKeyUpdate(keyCode, false);
            runFrames(1);
        };
        runFrames(kFramesBeforeKeys);
        displayShown = runningLayer<noxvale::NXDisplayLayer>() != nullptr;
        press(kKeyCodeDownArrow);
        press(kKeyCodeReturn);
        runFrames(kFramesAfterKeys);
        resolution = noxvale::NXApplicationContext::sharedContext()->getResolution();
        storyShown = runningLayer<noxvale::NXStoryLayer>() != nullptr;
    }
    gx::GxDirector::sharedDirector()->purgeDirector();
    gx::GxTime::useWallClock();
    unsetenv(soundkit::kOutputSetting);
    unsetenv(soundkit::kRecordingPathSetting);
    EXPECT_TRUE(displayShown);
    EXPECT_TRUE(storyShown);
    EXPECT_EQ(resolution, noxvale::NXDisplayLayer::kLowResolution);

    const soundkit_test::Recording recording = soundkit_test::readWav(recordingPath);
    std::filesystem::remove(recordingPath);
    ASSERT_EQ(recording.sampleRate, soundkit::System::kRecorderSampleRate);
    // The recording starts with the display screen, a few frames into the run, and mixes a frame a frame:
    // the first key's frame is counted back from its end.
    const std::size_t keysSample = recording.frames() - (kFramesOfKeys + kFramesAfterKeys) * kFramesPerUpdate;
    ASSERT_GT(keysSample, 10 * kFramesPerUpdate);
    EXPECT_LE(recording.peak(0, keysSample - kFramesPerUpdate), kQuiet) << "the display screen is silent";
    EXPECT_GT(recording.peak(), 1000);
    const std::size_t first = recording.firstAudibleFrame(kQuiet);
    EXPECT_GE(first, keysSample - kFramesPerUpdate);
    EXPECT_LE(first, keysSample + 3 * kFramesPerUpdate);
}

// The quality chosen on the first screen is the art of every screen after it: the welcome screen's
// logo is the frame of that quality's sheet, drawn at the scale of its class, even though the first
// screen drew its own frames from the lowest quality's sheet of the same name.
TEST(GameRoad, TheWelcomeScreenTakesItsFramesFromTheQualityChosen) {
    struct Case {
        const char* name;
        const char* keyBeforeValidate;
        float scale;
    };
    const Case cases[] = {{"low", "down", 1.0f}, {"medium, the default", nullptr, 2.0f}, {"high", "up", 4.0f}};
    // The logo's size in points, at the lowest quality's scale of 1.
    constexpr float kLogoWidth = 240.0f;
    for (const Case& c : cases) {
        const std::string scriptPath = testPath(".input");
        std::ofstream script(scriptPath);
        if (c.keyBeforeValidate != nullptr) {
            script << "25 press " << c.keyBeforeValidate << "\n26 release " << c.keyBeforeValidate << "\n";
        }
        script << "30 press validate\n31 release validate\n90 press validate\n91 release validate\n";
        script.close();
        ShellOptions options;
        options.headless = true;
        options.frames = 150;
        options.inputPath = scriptPath;
        bool welcome = false;
        float scale = 0.0f;
        float logoPixels = 0.0f;
        EXPECT_EQ(runGame(options,
                          [&] {
                              welcome = runningLayer<noxvale::NXWelcomeLayer>() != nullptr;
                              scale = gx::GxDirector::sharedDirector()->getContentScaleFactor();
                              gx::GxSpriteFrame* logo =
                                  gx::GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("logo.png");
                              logoPixels = logo != nullptr ? logo->getRectInPixels().size.width : 0.0f;
                          }),
                  kExitDone)
            << c.name;
        std::filesystem::remove(scriptPath);
        EXPECT_TRUE(welcome) << c.name;
        EXPECT_EQ(scale, c.scale) << c.name;
        EXPECT_EQ(logoPixels, kLogoWidth * c.scale) << c.name;
    }
}

// The game cannot run without its banks: its application object stops the process at start with the
// resources' status, after one line naming the missing file.
TEST(GameRoad, WithoutTheBanksTheGameStopsWithTheResourcesStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string emptyFolder = testPath("_empty");
    std::filesystem::create_directories(emptyFolder);
    setResourceRoot(emptyFolder);
    EXPECT_EXIT({ GameApplication application; }, ::testing::ExitedWithCode(kExitBadResources),
                "^oruk: sound kit: the bank \"Master Bank.bank\" is not among the resources\n$");
    setResourceRoot("");
    std::filesystem::remove_all(emptyFolder);
}

}  // namespace
}  // namespace shell::test
