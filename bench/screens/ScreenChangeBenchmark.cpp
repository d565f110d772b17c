// A screen change as the player sees it (goal: at most 50 ms): the scene built from its document
// (read, nodes made and bound, texts rendered), handed to the director and its first frame drawn,
// against one frame of the running screen, timed alternately in one run. The story has the most
// text of the front screens, the welcome screen the most nodes with its nested quit question. The
// game runs over its built bundle through the tests' harness, so the program runs inside one test.
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/FrontScreenFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class ScreenChangeBenchmark : public screens_test::FrontScreenFixture {
protected:
    void TestBody() override {
        launch();
        ASSERT_NE(show<noxvale::NXWelcomeLayer>(), nullptr);
        benchmark::RegisterBenchmark("BM_ScreenChange/story",
                                     [this](benchmark::State& state) { run<noxvale::NXStoryLayer>(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ScreenChange/welcome",
                                     [this](benchmark::State& state) { run<noxvale::NXWelcomeLayer>(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    }

    template <typename Layer>
    void run(benchmark::State& state) {
        double changeSeconds = 0.0;
        double frameSeconds = 0.0;
        for (auto _ : state) {
            Clock::time_point start = Clock::now();
            noxvale::NXSceneManager<Layer>::replaceScene();
            runFrames(1);
            const double change = secondsSince(start);
            start = Clock::now();
            runFrames(1);
            frameSeconds += secondsSince(start);
            changeSeconds += change;
            state.SetIterationTime(change);
        }
        if (running<Layer>() == nullptr) {
            state.SkipWithError("the screen was not built");
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["change_ms"] = changeSeconds * 1000.0 / iterations;
        state.counters["frame_ms"] = frameSeconds * 1000.0 / iterations;
        state.counters["change_per_frame"] = frameSeconds > 0.0 ? changeSeconds / frameSeconds : 0.0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::RegisterTest("ScreenChangeBenchmark", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> screens_test::FrontScreenFixture* { return new ScreenChangeBenchmark(); });
    return RUN_ALL_TESTS();
}
