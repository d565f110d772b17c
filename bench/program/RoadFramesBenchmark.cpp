// The longest frame of the game's changes as the player meets them (goal: at most 100 ms each), against
// a frame of the running screen, timed alternately in one run: a stage loaded through the loading
// screen from the stages screen, every frame from the tile's press to the stage running; and a menu
// change, the stages screen to the welcome screen and back. The peak memory of the process while the
// stage runs (goal: at most 150 MB) is a counter. The game runs over its built bundle through the
// tests' harness, so the program runs inside one test.
#include "screens/NXActions.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/LevelScreenFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStage = 101;
// Frames timed after a change has come on stage: its first frames still settle (fades, first draws).
constexpr int kFramesAfterChange = 30;
// The reference: frames of the running screen.
constexpr int kSteadyFrames = 30;
// The longest a change may wait to come on stage.
constexpr int kChangeFrameLimit = 240;

double megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The process's peak resident memory so far, in bytes.
double peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) * 1024.0;
        }
    }
    return 0.0;
}

class RoadFramesBenchmark : public screens_test::LevelScreenFixture {
protected:
    void TestBody() override {
        launchOnWelcome();
        showStages();
        ASSERT_NE(running<noxvale::NXStagesLayer>(), nullptr);
        benchmark::RegisterBenchmark("BM_RoadFrames/stage_load", [this](benchmark::State& state) { stageLoad(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RoadFrames/menu_change", [this](benchmark::State& state) { menuChange(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    }

    double timedFrame() {
        const Clock::time_point start = Clock::now();
        runFrames(1);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Every frame from the action's start until `arrived` holds, and kFramesAfterChange more: the
    // longest one, in seconds; -1 when the change never came.
    double longestFrameOfChange(gx::GxAction* change, const std::function<bool()>& arrived) {
        runningLayer()->runAction(change);
        double longest = 0.0;
        int frames = 0;
        while (!arrived()) {
            if (++frames > kChangeFrameLimit) {
                return -1.0;
            }
            longest = std::max(longest, timedFrame());
        }
        for (int frame = 0; frame < kFramesAfterChange; ++frame) {
            longest = std::max(longest, timedFrame());
        }
        return longest;
    }

    double steadyFrame() {
        double seconds = 0.0;
        for (int frame = 0; frame < kSteadyFrames; ++frame) {
            seconds += timedFrame();
        }
        return seconds / kSteadyFrames;
    }

    void showStages() {
        runningLayer()->runAction(noxvale::NXActions::createShowStagesSceneAction(1));
        runUntil([this] { return running<noxvale::NXStagesLayer>() != nullptr; }, kChangeFrameLimit);
    }

    // The sums of the iterations' longest frames and steady frames.
    static void report(benchmark::State& state, double longest, double steady) {
        state.counters["longest_ms"] = benchmark::Counter(longest * 1000.0, benchmark::Counter::kAvgIterations);
        state.counters["steady_ms"] = benchmark::Counter(steady * 1000.0, benchmark::Counter::kAvgIterations);
        state.counters["longest_per_steady"] = steady > 0.0 ? longest / steady : 0.0;
    }

    void stageLoad(benchmark::State& state) {
        double longestSum = 0.0;
        double steadySum = 0.0;
        double longestOfAll = 0.0;
        double peak = 0.0;
        for (auto _ : state) {
            const double longest = longestFrameOfChange(
                noxvale::NXActions::createShowLevelSceneAction(kStage / 100, kStage, true, false),
                [this] { return running<noxvale::NXLevelLayer>() != nullptr; });
            if (longest < 0.0) {
                state.SkipWithError("the stage did not come on stage");
                return;
            }
            const double steady = steadyFrame();
            peak = std::max(peak, peakResidentBytes());
            state.SetIterationTime(longest);
            longestSum += longest;
            steadySum += steady;
            longestOfAll = std::max(longestOfAll, longest);
            state.PauseTiming();
            showStages();
            state.ResumeTiming();
        }
        report(state, longestSum, steadySum);
        state.counters["worst_ms"] = longestOfAll * 1000.0;
        state.counters["peak_MB"] = megabytes(peak);
    }

    void menuChange(benchmark::State& state) {
        double longestSum = 0.0;
        double steadySum = 0.0;
        double longestOfAll = 0.0;
        for (auto _ : state) {
            const double toWelcome =
                longestFrameOfChange(noxvale::NXActions::createShowWelcomeSceneAction(),
                                     [this] { return running<noxvale::NXWelcomeLayer>() != nullptr; });
            const double steady = steadyFrame();
            const double toStages =
                longestFrameOfChange(noxvale::NXActions::createShowStagesSceneAction(1),
                                     [this] { return running<noxvale::NXStagesLayer>() != nullptr; });
            if (toWelcome < 0.0 || toStages < 0.0) {
                state.SkipWithError("a screen did not come on stage");
                return;
            }
            const double longest = std::max(toWelcome, toStages);
            state.SetIterationTime(longest);
            longestSum += longest;
            steadySum += steady;
            longestOfAll = std::max(longestOfAll, longest);
        }
        report(state, longestSum, steadySum);
        state.counters["worst_ms"] = longestOfAll * 1000.0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::RegisterTest("RoadFramesBenchmark", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> screens_test::LevelScreenFixture* { return new RoadFramesBenchmark(); });
    return RUN_ALL_TESTS();
}
