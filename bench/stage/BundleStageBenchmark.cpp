// The game's own stages from the built bundle: one frame of each stage while its winning script plays
// (goal: at most 4 ms), against the physics step inside it, with the frame's draw calls;
// and the stage's loading, its level document read and its world built by the level node (goal: at most
// 100 ms), against reading the document alone, with its images decoded again for every load (as the
// first load of a process) and with the images already in the texture cache (as a rebuild after a
// death). Timed alternately in one run.
#include "bench/stage/BundleStageBenchmark.h"

#include "engine/content/GxTextureCache.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxDirector.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "tests/resources/stages/StageFixture.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStageIds[] = {101, 102, 103, 201, 202, 203};
// Longer than any scripted win: the play starts again after it.
constexpr long kPlayLimit = 3600;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class BundleStageBenchmark : public stages_test::BundleStageTest {
protected:
    void TestBody() override {
        for (int stageId : kStageIds) {
            benchmark::RegisterBenchmark(("BM_BundleStageFrame/" + std::to_string(stageId)).c_str(),
                                         [this, stageId](benchmark::State& state) { runFrames(state, stageId); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_BundleStageLoad/" + std::to_string(stageId)).c_str(),
                                         [this, stageId](benchmark::State& state) { runLoads(state, stageId, true); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_BundleStageLoadCachedTextures/" + std::to_string(stageId)).c_str(),
                                         [this, stageId](benchmark::State& state) { runLoads(state, stageId, false); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
    }

    // A fresh play of the stage with its script, up to the first frame the script drives.
    void startPlay(int stageId, InputScript& script) {
        endStage();
        forgetProgress();
        std::string error;
        InputScript::load(stages_test::scriptPath(stageId), script, error);
        startStage(stageId);
    }

    // Every timed frame plays the script one frame further and draws the stage: a play that has ended
    // (won, died or run past the limit) starts again untimed, and a frame that draws nothing ends the
    // benchmark with an error. The reference is the world's own step within the frame, so that the play
    // follows its script as the game runs it.
    void runFrames(benchmark::State& state, int stageId) {
        InputScript script;
        startPlay(stageId, script);
        double frameSeconds = 0.0;
        double referenceSeconds = 0.0;
        double draws = 0.0;
        for (auto _ : state) {
            if (recorder->wonAt != 0 || recorder->diedAt != 0 || recorder->frame >= kPlayLimit || node == nullptr) {
                state.PauseTiming();
                startPlay(stageId, script);
                state.ResumeTiming();
            }
            const long frameBefore = recorder->frame;
            gx::gxDrawCount = 0;
            const Clock::time_point start = Clock::now();
            play(script, frameBefore + 1);
            const double frame = secondsSince(start);
            if (recorder->frame == frameBefore || gx::gxDrawCount == 0) {
                state.SkipWithError(("stage " + std::to_string(stageId) + ": frame " + std::to_string(frameBefore + 1) +
                                     " drew nothing")
                                        .c_str());
                break;
            }
            draws += gx::gxDrawCount;
            referenceSeconds += node->getWorld()->GetProfile().step / 1000.0;
            frameSeconds += frame;
            state.SetIterationTime(frame);
        }
        endStage();
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = frameSeconds * 1000.0 / iterations;
        state.counters["physics_step_ms"] = referenceSeconds * 1000.0 / iterations;
        state.counters["frame_per_step"] = referenceSeconds > 0.0 ? frameSeconds / referenceSeconds : 0.0;
        state.counters["draws"] = draws / iterations;
    }

    // With decodeTextures, every load decodes the stage's images again, as the first load of a process.
    void runLoads(benchmark::State& state, int stageId, bool decodeTextures) {
        const std::string document = std::string(GX_BUNDLE_DIR) + "/stage" + std::to_string(stageId) + ".plist";
        oruk::user::sharedUser().setWorld(stageId / 100);
        oruk::user::sharedUser().setStage(stageId);
        double loadSeconds = 0.0;
        double readSeconds = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            forgetProgress();
            if (decodeTextures) {
                gx::GxTextureCache::purgeSharedTextureCache();
            }
            state.ResumeTiming();

            Clock::time_point start = Clock::now();
            gx::GxDictionary* read = gx::GxDictionary::createWithContentsOfFileThreadSafe(document.c_str());
            readSeconds += secondsSince(start);
            read->release();

            start = Clock::now();
            noxvale::NXLeveleditorNode* built = noxvale::NXLeveleditorNode::create();
            const double load = secondsSince(start);
            loadSeconds += load;
            state.SetIterationTime(load);

            state.PauseTiming();
            if (built == nullptr) {
                state.SkipWithError("the stage was not built");
                break;
            }
            // A stage that never entered a scene stops its updates and actions itself, and goes with
            // the frame that built it.
            built->cleanup();
            gx::GxPoolManager::sharedPoolManager()->pop();
            state.ResumeTiming();
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["load_ms"] = loadSeconds * 1000.0 / iterations;
        state.counters["document_read_ms"] = readSeconds * 1000.0 / iterations;
        state.counters["load_per_read"] = readSeconds > 0.0 ? loadSeconds / readSeconds : 0.0;
    }
};

}  // namespace

void registerBundleStageBenchmarks() {
    ::testing::RegisterTest("BundleStageBenchmark", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> stages_test::BundleStageTest* { return new BundleStageBenchmark(); });
}
