// The whole game as a player takes it, played by the program from one input script, headless: the
// display quality, the story, the welcome screen, the stages, the loading screen, the first stage
// to the win, the finish panel, the second stage, its pause and exit, the stages again, the welcome
// screen, the settings with the music switched off, the about panel and its credits, the second
// world's three stages won one after the other, the credits screen after the last one, the final
// screen and the quit.
// Golden pictures at each screen, the music and the effects heard in order in the recording, and the
// same script twice gives the same pictures and the same state.
#include "engine/core/GxUserDefault.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/ProgressStore.h"
#include "platform/ios/Shell.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "screens/NXFinishNode.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXPauseNode.h"
#include "soundkit/System.h"
#include "tests/platform/ios/RunProbe.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/screens/GoldenPicture.h"
#include "tests/screens/SoundLikeness.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace shell::test {
namespace {

// Longer than the road, which the game ends by its quit.
constexpr long kFrameLimit = 6000;
constexpr unsigned kRandomSeed = 20261215;
constexpr double kSecondsPerFrame = 1.0 / 60.0;
// A sound is looked for this close to its moment, over this long.
constexpr double kSoundRadius = 0.1;
constexpr double kSoundWindow = 0.4;
// Below this the output's dither, not a sound.
constexpr int kQuiet = 64;

// The screenshots of the script, by the name in their file ("road-NAME.png").
const char* const kPictures[] = {"display",      "story",        "welcome",       "stages",      "loading",
                                 "finish",       "second-stage", "pause",         "stages-after", "welcome-back",
                                 "options",      "music-off",    "about",         "credits",     "welcome-again",
                                 "second-world", "last-finish",  "credits-screen", "final",      "quit"};

// The screens of the road, in the order they come.
const std::vector<std::string> kRoad = {
    "display", "story",   "welcome", "stages",  "loading", "level",   "loading",  "level",   "stages",
    "welcome", "settings", "welcome", "settings", "welcome", "stages", "stages",  "loading", "level",
    "loading", "level",   "loading", "level",   "credits", "welcome", "stages",   "stages",  "final",
    "welcome"};

std::string scriptPath() {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/platform/ios/whole-road.input";
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What one run of the road left.
struct Road {
    int status = -1;
    bool quit = false;
    std::vector<std::string> screens;
    // The first frame of each screen, in the order of `screens`.
    std::vector<long> screenFrames;
    long lastFrame = 0;
    long finishFrame = 0;
    std::uint64_t stateHash = 0;
    std::string recording;
};

class WholeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test_support::scratchFolder() + "WholeRoad_" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousFolder = std::filesystem::current_path();
        // The script's screenshots land in the folder the program runs in.
        std::filesystem::current_path(folder);
        gx::platform::setDocumentsDirectoryOverride(folder + "/data");
        forgetStores();
    }

    void TearDown() override {
        std::filesystem::current_path(previousFolder);
        unsetenv(soundkit::kOutputSetting);
        unsetenv(soundkit::kRecordingPathSetting);
        forgetStores();
        gx::platform::setDocumentsDirectoryOverride("");
        std::filesystem::remove_all(folder);
    }

    // As a new process starts: no store read yet.
    static void forgetStores() {
        gx::GxUserDefault::purgeSharedUserDefault();
        gx::platform::DefaultsStore::resetStandard();
    }

    // The road once, from a fresh store, as a new process plays it; its pictures go to the folder `name`.
    Road play(const std::string& name) {
        Road road;
        road.recording = folder + "/" + name + ".wav";
        std::filesystem::remove_all(folder + "/data");
        forgetStores();
        setenv(soundkit::kOutputSetting, "wav", 1);
        setenv(soundkit::kRecordingPathSetting, road.recording.c_str(), 1);
        std::srand(kRandomSeed);

        std::uint64_t stageHashes = 0;
        std::uint64_t lastStageHash = 0;
        // By the id, which no later object takes, not by the address, which a new scene may reuse.
        std::uint32_t lastSceneId = 0;
        auto* probe = new RunProbe([&](long frame) {
            road.lastFrame = frame;
            // A new scene, even of the same screen (a page of the stages turned).
            const gx::GxScene* scene = gx::GxDirector::sharedDirector()->getRunningScene();
            const std::string screen = runningScreen();
            if (!screen.empty() && scene->getObjectId() != lastSceneId) {
                lastSceneId = scene->getObjectId();
                if (!road.screens.empty() && road.screens.back() == "level") {
                    stageHashes = stageHashes * 31 + lastStageHash;
                }
                road.screens.push_back(screen);
                road.screenFrames.push_back(frame);
            }
            if (auto* level = runningLayer<noxvale::NXLevelLayer>()) {
                lastStageHash = stageHash();
                if (road.finishFrame == 0 && level->getNodePause()->getNodeFinish()->isVisible()) {
                    road.finishFrame = frame;
                }
            }
        });
        ShellOptions options;
        options.headless = true;
        options.frames = kFrameLimit;
        options.inputPath = scriptPath();
        road.status = runGame(options, [&] {
            road.quit = gx::GxDirector::sharedDirector()->getRunningScene() == nullptr;
            road.stateHash = stageHashes * 31 + progressHash();
        });
        probe->release();
        unsetenv(soundkit::kOutputSetting);
        unsetenv(soundkit::kRecordingPathSetting);

        std::filesystem::create_directories(folder + "/" + name);
        for (const char* picture : kPictures) {
            const std::string file = std::string("road-") + picture + ".png";
            std::error_code ignored;
            std::filesystem::rename(folder + "/" + file, folder + "/" + name + "/" + file, ignored);
        }
        return road;
    }

    std::string picturePath(const std::string& run, const char* picture) const {
        return folder + "/" + run + "/road-" + picture + ".png";
    }

    // The frame of the road's `index`th screen of the kind, counted from 0; 0 when it never came.
    static long screenFrame(const Road& road, const std::string& screen, int index = 0) {
        for (std::size_t at = 0; at < road.screens.size(); ++at) {
            if (road.screens[at] == screen && index-- == 0) {
                return road.screenFrames[at];
            }
        }
        return 0;
    }

    std::string folder;
    std::filesystem::path previousFolder;
};

TEST_F(WholeRoad, FromTheFirstScreenToTheQuitTwiceAlike) {
    const Road first = play("first");
    EXPECT_EQ(first.status, kExitDone);
    EXPECT_TRUE(first.quit) << "the game ended the run by its quit, frame " << first.lastFrame;
    EXPECT_EQ(first.screens, kRoad);
    EXPECT_GT(first.finishFrame, 0) << "the first stage was won";

    for (const char* picture : kPictures) {
        const std::optional<test_support::Picture> got = test_support::readPicture(picturePath("first", picture));
        ASSERT_TRUE(got.has_value()) << picture;
        EXPECT_TRUE(
            test_support::matchesGoldenPicture(screens_test::kGoldenFolder, std::string("road-") + picture, *got));
    }

    // The recording mixes a frame a frame and ends with the frame the game quit in.
    const soundkit_test::Recording heard = soundkit_test::readWav(first.recording);
    ASSERT_EQ(heard.sampleRate, soundkit::System::kRecorderSampleRate);
    const double end = static_cast<double>(heard.frames()) / heard.sampleRate;
    const auto secondOf = [&](long frame) { return end - static_cast<double>(first.lastFrame - frame + 1) * kSecondsPerFrame; };
    // Each moment against the music or against the effects: a click over the start of a music is
    // still that music's start.
    const std::vector<std::string> music{"/Music/Background_story", "/Music/Background_home", "/Music/Background_win"};
    const std::vector<std::string> effects{"/General/click", "/General/atomcompt", "/General/badgwin1",
                                           "/General/highscore"};
    struct Expected {
        long frame;
        const std::vector<std::string>& candidates;
        std::string eventPath;
    };
    const Expected sounds[] = {
        {screenFrame(first, "story"), music, "/Music/Background_story"},
        {screenFrame(first, "welcome"), music, "/Music/Background_home"},
        {150, effects, "/General/click"},
        {first.finishFrame, effects, "/General/atomcompt"},
        {first.finishFrame + 36, effects, "/General/badgwin1"},
        {1620, effects, "/General/click"},
    };
    for (const Expected& sound : sounds) {
        const screens_test::Heard most =
            screens_test::mostLike(heard, sound.candidates, secondOf(sound.frame), kSoundRadius, kSoundWindow);
        EXPECT_EQ(most.eventPath, sound.eventPath) << "at frame " << sound.frame << ", likeness " << most.likeness;
        EXPECT_GT(most.likeness, 0.3) << sound.eventPath << " at frame " << sound.frame;
    }
    // The music switched off: the welcome screen after the settings is silent until the next press.
    const long quietFrom = screenFrame(first, "welcome", 2) + 10;
    const auto sampleOf = [&](long frame) { return static_cast<std::size_t>(secondOf(frame) * heard.sampleRate); };
    EXPECT_LE(heard.peak(sampleOf(quietFrom), sampleOf(1779)), kQuiet) << "no music after the switch";
    EXPECT_GT(heard.peak(sampleOf(screenFrame(first, "welcome")), sampleOf(149)), kQuiet) << "the music before it";
    // The hero stands still for the stage's first second: what sounds is the stage's music.
    const long stageStart = screenFrame(first, "level");
    EXPECT_GT(heard.peak(sampleOf(stageStart + 10), sampleOf(stageStart + 55)), kQuiet) << "the stage's music";
    // It is the stage's own music, started by the flag where the hero appears, not the menus' going on.
    const std::vector<std::string> stageOrMenus{"/Music/Background_home", "/Music/Background_world1"};
    const screens_test::Heard stageMusic =
        screens_test::mostLike(heard, stageOrMenus, secondOf(stageStart + 30), 0.5, kSoundWindow);
    EXPECT_EQ(stageMusic.eventPath, "/Music/Background_world1") << "likeness " << stageMusic.likeness;
    EXPECT_GT(stageMusic.likeness, 0.3);

    const Road second = play("second");
    EXPECT_EQ(second.status, kExitDone);
    EXPECT_EQ(second.screens, first.screens);
    EXPECT_EQ(second.screenFrames, first.screenFrames);
    EXPECT_EQ(second.stateHash, first.stateHash);
    for (const char* picture : kPictures) {
        EXPECT_EQ(fileBytes(picturePath("second", picture)), fileBytes(picturePath("first", picture))) << picture;
    }
}

}  // namespace
}  // namespace shell::test
