// One frame of the level screen during play (goal: at most 1.2 times the bare stage): the first
// sample stage with the hero running, its counters and its on-screen pad drawn, against the same
// stage's frame with nothing of the screen but the stage, as the stage bench times it, timed
// alternately in one run. The game runs over its built bundle through the tests' harness, so the
// program runs inside one test.
#include "engine/ui/GxControlButton.h"
#include "game/PadNotification.h"
#include "screens/NXControllerNode.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXWalkControllerNode.h"
#include "tests/screens/LevelScreenFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
namespace pad = oruk::commons::notification::pad;

constexpr int kStage = 101;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class LevelFrameBenchmark : public screens_test::LevelScreenFixture {
protected:
    void TestBody() override {
        launchOnWelcome();
        level = enterStage(kStage);
        ASSERT_NE(level, nullptr);
        // Past the fade from black, the hero running, every pad button shown.
        runSeconds(1.5f);
        pad::notify(pad::observers(), pad::right, true);
        noxvale::NXControllerNode* controller = level->getNodeController();
        for (gx::extension::GxControlButton* button : {controller->getButtonJump(),
                                                        controller->getNodeWalk()->getButtonLeft(),
                                                        controller->getNodeWalk()->getButtonRight()}) {
            button->setVisible(true);
        }
        benchmark::RegisterBenchmark("BM_LevelScreenFrame", [this](benchmark::State& state) { run(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        pad::notify(pad::observers(), pad::right, false);
    }

    // The screen around the stage shows and runs, or only the stage does.
    void showScreen(bool shown) {
        for (gx::GxNode* node : {static_cast<gx::GxNode*>(level->getNodeController()), level->getNodeInformations()}) {
            node->setVisible(shown);
        }
        if (shown) {
            level->scheduleUpdate();
        } else {
            level->unscheduleUpdate();
        }
    }

    void run(benchmark::State& state) {
        double screenSeconds = 0.0;
        double stageSeconds = 0.0;
        for (auto _ : state) {
            showScreen(false);
            Clock::time_point start = Clock::now();
            runFrames(1);
            stageSeconds += secondsSince(start);
            showScreen(true);
            start = Clock::now();
            runFrames(1);
            const double frame = secondsSince(start);
            screenSeconds += frame;
            state.SetIterationTime(frame);
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["screen_ms"] = screenSeconds * 1000.0 / iterations;
        state.counters["stage_ms"] = stageSeconds * 1000.0 / iterations;
        state.counters["screen_per_stage"] = stageSeconds > 0.0 ? screenSeconds / stageSeconds : 0.0;
    }

    noxvale::NXLevelLayer* level = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::RegisterTest("LevelFrameBenchmark", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> screens_test::LevelScreenFixture* { return new LevelFrameBenchmark(); });
    return RUN_ALL_TESTS();
}
