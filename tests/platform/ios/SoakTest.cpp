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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
// The peak may grow this much after the first rounds (the GL driver's buffers settling).
constexpr std::size_t kPeakSlack = 16 * 1024 * 1024;

// The counts taken at one moment of a round, and the frame.
struct Taken {
    long frame;
    LiveCounts counts;
};

// A count the soak holds: how far it may grow from round 2, and whether it may fall.
struct Count {
    const char* name;
    long long (*of)(const LiveCounts&);
    long long growth;
    bool mayFall;
};

const Count kCounts[] = {
    {"engine objects", [](const LiveCounts& counts) -> long long { return counts.objects; }, 0, false},
    {"textures", [](const LiveCounts& counts) -> long long { return counts.textures; }, 0, false},
    // A headless run's sounds keep the game's time: the same ones play at the same moment of a round.
    {"sound instances", [](const LiveCounts& counts) -> long long { return counts.soundInstances; }, 0, false},
    {"bodies", [](const LiveCounts& counts) -> long long { return counts.bodies; }, 0, false},
};
const Count kHeap{"bytes of heap in use", [](const LiveCounts& counts) -> long long { return counts.heapBytes; },
                  kHeapSlack, true};
const Count kPeak{"bytes of peak resident memory",
                  [](const LiveCounts& counts) -> long long { return counts.peakResidentBytes; }, kPeakSlack, true};

bool keptFromRoundTwo(const Count& count, const std::vector<Taken>& taken, std::size_t round) {
    const long long start = count.of(taken[1].counts);
    const long long now = count.of(taken[round].counts);
    return now <= start + count.growth && (count.mayFall || now >= start);
}

// The count at round 2, the first round that left it and the last one, with their frames, and the
// count of every round.
std::string howItMoved(const Count& count, const char* moment, const std::vector<Taken>& taken) {
    std::ostringstream text;
    const auto at = [&](std::size_t round) {
        text << "round " << round + 1 << " (frame " << taken[round].frame << "): " << count.of(taken[round].counts);
    };
    text << count.name << " " << moment << ", ";
    at(1);
    for (std::size_t round = 2; round < taken.size(); ++round) {
        if (!keptFromRoundTwo(count, taken, round)) {
            text << "; first moved at ";
            at(round);
            break;
        }
    }
    text << "; at the last ";
    at(taken.size() - 1);
    text << "; every round:";
    for (const Taken& round : taken) {
        text << " " << count.of(round.counts);
    }
    return text.str();
}

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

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

    std::vector<Taken> inStage;
    std::vector<Taken> onStages;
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
        (moment == kInStage ? inStage : onStages).push_back({frame, liveCounts()});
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
    EXPECT_EQ(wrongScreens.size(), 0u) << join(wrongScreens);
    ASSERT_EQ(inStage.size(), static_cast<std::size_t>(rounds));
    ASSERT_EQ(onStages.size(), static_cast<std::size_t>(rounds));

    // The first round fills the caches; from the second on nothing may grow.
    for (const auto& [moment, taken] :
         {std::pair{"in the stage", &inStage}, std::pair{"on the stages screen", &onStages}}) {
        std::printf("soak, %s: round 2: %s\n", moment, describe((*taken)[1].counts).c_str());
        std::printf("soak, %s: round %ld: %s\n", moment, rounds, describe(taken->back().counts).c_str());
        for (const Count& count : kCounts) {
            EXPECT_TRUE(keptFromRoundTwo(count, *taken, taken->size() - 1)) << howItMoved(count, moment, *taken);
        }
    }
    EXPECT_TRUE(keptFromRoundTwo(kHeap, onStages, onStages.size() - 1))
        << howItMoved(kHeap, "on the stages screen", onStages);
    // The address sanitizer keeps freed memory aside for a while: the resident peak grows by design.
    if (!underAddressSanitizer()) {
        EXPECT_TRUE(keptFromRoundTwo(kPeak, onStages, onStages.size() - 1))
            << howItMoved(kPeak, "on the stages screen", onStages);
    }
    EXPECT_GT(inStage.back().counts.bodies, 0);
    EXPECT_EQ(onStages.back().counts.bodies, 0);
}

}  // namespace
}  // namespace shell::test
