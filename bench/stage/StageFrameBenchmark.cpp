// The CPU time of one stage frame (goal: at most 4 ms): the director's tick of a running level node,
// with its physics step, hero, camera, level objects, sound and drawing, against the bare physics step
// of the same world, timed alternately in one run. The stage is the test suite's, so the program runs
// inside one test that builds it; a second test does the same for the game's own stages
// (BundleStageBenchmark.cpp).
#include "bench/stage/BundleStageBenchmark.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/Item.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "tests/game/StageWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace pad = oruk::commons::notification::pad;

constexpr float kFrame = 1.0f / 60.0f;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class StageFrameBenchmark : public game_test::StageWorld {
protected:
    // A floor with walls, the hero, forty atoms and crates, ten checkpoints and two turning mills.
    void writeBenchStage() {
        std::vector<json> nodes = {floorNode(0.0f, -20.0f, 60.0f),
                                   blockNode("leftWall", -15.0f * 32.0f, 2.0f * 32.0f, 1.0f, 4.0f, 0),
                                   blockNode("rightWall", 50.0f * 32.0f, 2.0f * 32.0f, 1.0f, 4.0f, 0),
                                   heroNode(0.0f, 3.0f * 32.0f)};
        for (int index = 0; index < 40; ++index) {
            nodes.push_back(objectNode("atom" + std::to_string(index), oruk::sprites::item::kTag,
                                       (index - 10) * 32.0f, 32.0f, "LVItemInfo", {{"once", index % 10 == 0}}));
            nodes.push_back(crateNode("crate" + std::to_string(index), (index - 10) * 32.0f, 5.0f * 32.0f));
        }
        for (int index = 0; index < 10; ++index) {
            nodes.push_back(objectNode("checkpoint" + std::to_string(index), oruk::sprites::checkpoint::kTag,
                                       index * 4.0f * 32.0f, 32.0f, "LVCheckpointInfo", {{"id", index + 1}}));
        }
        for (int index = 0; index < 2; ++index) {
            json mill = objectNode("mill" + std::to_string(index), 17, index * 20.0f * 32.0f, 8.0f * 32.0f,
                                   "LVSoundEmitterInfo", {{"name", "/Oruk/Oruk_run"}, {"motor", "Volume"}}, 1, false);
            mill["PhysicProperties"]["AngularVelocity"] = 2;
            nodes.push_back(mill);
        }
        writeStage(nodes);
    }

    void TestBody() override {
        writeBenchStage();
        ASSERT_NE(startStage(), nullptr);
        for (int frame = 0; frame < 600 && !node->getHero()->mayAct(); ++frame) {
            tick();
        }
        pad::notify(pad::observers(), pad::right, true);
        benchmark::RegisterBenchmark("BM_StageFrame", [this](benchmark::State& state) { run(state); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        pad::notify(pad::observers(), pad::right, false);
    }

    void run(benchmark::State& state) {
        double frameSeconds = 0.0;
        double referenceSeconds = 0.0;
        b2World* world = node->getWorld();
        for (auto _ : state) {
            Clock::time_point start = Clock::now();
            tick();
            const double frame = secondsSince(start);
            start = Clock::now();
            world->Step(kFrame, noxvale::NXLeveleditorNode::kVelocityIterations,
                        noxvale::NXLeveleditorNode::kPositionIterations);
            referenceSeconds += secondsSince(start);
            frameSeconds += frame;
            state.SetIterationTime(frame);
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = frameSeconds * 1000.0 / iterations;
        state.counters["physics_step_ms"] = referenceSeconds * 1000.0 / iterations;
        state.counters["frame_per_step"] = referenceSeconds > 0.0 ? frameSeconds / referenceSeconds : 0.0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test stage and the game's stages name their sheet documents alike, and a process keeps every
    // sheet document it has read: the game's stages run first, in a process of their own.
    const pid_t child = fork();
    if (child == 0) {
        registerBundleStageBenchmarks();
        return RUN_ALL_TESTS();
    }
    int childStatus = 0;
    const bool childPassed = child > 0 && waitpid(child, &childStatus, 0) == child && WIFEXITED(childStatus) &&
                             WEXITSTATUS(childStatus) == 0;
    ::testing::RegisterTest("StageFrameBenchmark", "Run", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> game_test::StageWorld* { return new StageFrameBenchmark(); });
    const int result = RUN_ALL_TESTS();
    return childPassed ? result : 1;
}
