// A soak of the game played by the program: ten thousand frames going from the stages screen into the
// first stage and back by its pause menu's Exit, again and again. The live engine objects, textures,
// sound instances, the stage's bodies and the heap in use are the same at the same moment of every
// round, from the second to the last; the peak memory stays where the first rounds took it.
#include "engine/core/GxUserDefault.h"
#include "platform/ios/Shell.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/platform/ios/RunProbe.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

constexpr long kSoakFrames = 10000;
// The first round starts on the stages screen, reached as the whole road reaches it.
constexpr long kFirstRound = 200;
// A round: the first tile, the loading screen's help, the stage (walking right a little), its pause
// menu's Exit, the stages screen again.
constexpr long kRoundFrames = 260;
// When a round's counts are taken: in the stage while it runs, and on the stages screen.
constexpr long kInStage = 150;
constexpr long kOnStages = 250;
// The heap left on the stages screen may move by this much from round to round (allocator caches,
// not objects); in the stage it also holds the frame's passing buffers, so it is only printed there.
constexpr std::size_t kHeapSlack = 512 * 1024;
// Sounds still finishing when the counts are taken, by the sound thread's pace.
constexpr std::size_t kSoundInstanceSlack = 3;
// The peak may grow this much after the first rounds (the GL driver's buffers settling).
constexpr std::size_t kPeakSlack = 16 * 1024 * 1024;

void tap(std::ofstream& script, long frame, const char* button) {
    script << frame << " press " << button << "\n" << frame + 1 << " release " << button << "\n";
}

// The script: the display quality, the story, the welcome screen, the stages; the rounds; then back to
// the welcome screen and the quit. The frame at which the game quits.
long writeSoakScript(const std::string& path, long& rounds) {
    std::ofstream script(path);
    tap(script, 30, "validate");
    tap(script, 90, "validate");
    tap(script, 150, "validate");
    rounds = (kSoakFrames - kFirstRound) / kRoundFrames;
    for (long round = 0; round < rounds; ++round) {
        const long start = kFirstRound + round * kRoundFrames;
        tap(script, start, "validate");
        tap(script, start + 100, "validate");
        script << start + 110 << " press right\n" << start + 150 << " release right\n";
        tap(script, start + 160, "back");
        for (long down : {170, 180, 190}) {
            tap(script, start + down, "down");
        }
        tap(script, start + 200, "validate");
    }
    const long end = kFirstRound + rounds * kRoundFrames;
    tap(script, end, "back");
    tap(script, end + 60, "back");
    tap(script, end + 80, "right");
    tap(script, end + 90, "validate");
    return end + 90;
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test_support::scratchFolder() + "Soak_" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        gx::platform::setDocumentsDirectoryOverride(folder + "/data");
        forgetStores();
    }
    void TearDown() override {
        forgetStores();
        gx::platform::setDocumentsDirectoryOverride("");
        std::filesystem::remove_all(folder);
    }
    static void forgetStores() {
        gx::GxUserDefault::purgeSharedUserDefault();
        gx::platform::DefaultsStore::resetStandard();
    }

    std::string folder;
};

TEST_F(Soak, MenusAndStageInTurnForTenThousandFramesKeepTheirCounts) {
    const std::string scriptPath = folder + "/soak.input";
    long rounds = 0;
    const long quitFrame = writeSoakScript(scriptPath, rounds);
    ASSERT_GT(rounds, 2);

    std::vector<LiveCounts> inStage;
    std::vector<LiveCounts> onStages;
    std::vector<std::string> wrongScreens;
    auto* probe = new RunProbe([&](long frame) {
        if (frame < kFirstRound || frame >= kFirstRound + rounds * kRoundFrames) {
            return;
        }
        const long moment = (frame - kFirstRound) % kRoundFrames;
        if (moment != kInStage && moment != kOnStages) {
            return;
        }
        const std::string expected = moment == kInStage ? "level" : "stages";
        if (runningScreen() != expected) {
            wrongScreens.push_back("frame " + std::to_string(frame) + ": " + runningScreen());
        }
        (moment == kInStage ? inStage : onStages).push_back(liveCounts());
    });
    ShellOptions options;
    options.headless = true;
    options.frames = quitFrame + 60;
    options.inputPath = scriptPath;
    bool quit = false;
    EXPECT_EQ(runGame(options, [&] { quit = gx::GxDirector::sharedDirector()->getRunningScene() == nullptr; }),
              kExitDone);
    probe->release();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(wrongScreens.empty()) << wrongScreens.front();
    ASSERT_EQ(inStage.size(), static_cast<std::size_t>(rounds));
    ASSERT_EQ(onStages.size(), static_cast<std::size_t>(rounds));

    // The first round fills the caches; from the second on nothing may grow.
    for (const auto& [name, counts] : {std::pair{"in the stage", &inStage}, std::pair{"on the stages screen", &onStages}}) {
        const LiveCounts& start = (*counts)[1];
        const LiveCounts& end = counts->back();
        std::printf("soak, %s: round 2: %s\n", name, describe(start).c_str());
        std::printf("soak, %s: round %ld: %s\n", name, rounds, describe(end).c_str());
        EXPECT_EQ(end.objects, start.objects) << name;
        EXPECT_EQ(end.textures, start.textures) << name;
        // A sound that has played out is freed by the first update after the sound thread finishes it.
        EXPECT_LE(end.soundInstances, start.soundInstances + kSoundInstanceSlack) << name;
        EXPECT_EQ(end.bodies, start.bodies) << name;
    }
    EXPECT_LE(onStages.back().heapBytes, onStages[1].heapBytes + kHeapSlack);
    // The address sanitizer keeps freed memory aside for a while: the resident peak grows by design.
    if (!underAddressSanitizer()) {
        EXPECT_LE(onStages.back().peakResidentBytes, onStages[1].peakResidentBytes + kPeakSlack);
    }
    EXPECT_GT(inStage.back().bodies, 0);
    EXPECT_EQ(onStages.back().bodies, 0);
}

}  // namespace
}  // namespace shell::test
