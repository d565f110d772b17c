/*
 * Times the scene core without drawing: one scheduler tick over per-frame updates and repeating
 * timers, and one visit of a node tree whose transforms are either cached or rebuilt. Each
 * benchmark builds its fixture before the timed loop, times only the tick or the visit, and
 * releases everything afterwards. A per-item counter turns the iteration time into time per
 * update, timer or node.
 */
#include "engine/gl/mxGLMatrix.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxScheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPerFrameUpdates = 10000;
constexpr int kTimers = 1000;
constexpr int kTreeBranches = 100;
// 1 root + 100 branches + 100 × 99 leaves = 10,000.
constexpr int kLeavesPerBranch = 99;  // with the branches and the root: 10,000 nodes

// Reports time per processed item next to the time per iteration.
benchmark::Counter perItem(double itemsPerIteration) {
    // The rate flag gives items per second and the invert flag turns that into seconds per item:
    // for example, 11,000 items in 1 ms per iteration report about 91 ns each.
    return benchmark::Counter(itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// The update and the timer callback both add to `accumulated`, so the calls the scheduler makes
// have an effect that is read.
class CountingTarget : public gx::GxObject {
public:
    void update(float delta) override { accumulated += delta; }
    void fire(float elapsed) { accumulated += elapsed; }
    float accumulated = 0.0f;
};

// One frame of the scheduler: per-frame updates spread over the three priority lists, and timers
// that fire every frame.
void BM_SchedulerTick(benchmark::State& state) {
    const int updates = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    auto* scheduler = new gx::GxScheduler();
    std::vector<CountingTarget*> targets;
    for (int i = 0; i < updates; ++i) {
        targets.push_back(new CountingTarget());
        // i % 3 - 1 cycles -1, 0, 1, so i = 0, 1, 2 land on the three lists in turn.
        scheduler->scheduleUpdateForTarget(targets.back(), i % 3 - 1, false);
    }
    for (int i = 0; i < timers; ++i) {
        targets.push_back(new CountingTarget());
        scheduler->scheduleSelector(schedule_selector(CountingTarget::fire), targets.back(), 0.0f,
                                    gx::kGxRepeatForever, 0.0f, false);
    }
    for (auto _ : state) {
        scheduler->update(1.0f / 60.0f);
    }
    // With zero updates the front target is a timer target.
    benchmark::DoNotOptimize(targets.front()->accumulated);
    // 11,000, 10,000 or 1,000 items, depending on the arguments.
    state.counters["per_update"] = perItem(updates + timers);
    scheduler->release();
    for (CountingTarget* target : targets) {
        target->release();
    }
}
BENCHMARK(BM_SchedulerTick)
    ->Args({kPerFrameUpdates, kTimers})
    ->Args({kPerFrameUpdates, 0})
    ->Args({0, kTimers})
    ->Unit(benchmark::kMicrosecond);

gx::GxNode* buildTree(std::vector<gx::GxNode*>& all) {
    auto* root = new gx::GxNode();
    all.push_back(root);
    for (int branch = 0; branch < kTreeBranches; ++branch) {
        auto* middle = new gx::GxNode();
        middle->setPosition(gx::GxPoint(static_cast<float>(branch), 3.0f));
        middle->setRotation(static_cast<float>(branch));
        middle->setContentSize(gx::GxSize(32, 32));
        middle->setAnchorPoint(gx::GxPoint(0.5f, 0.5f));
        // Z-orders -1 to 1 here and -2 to 2 for leaves, so siblings do not share a single z-order.
        root->addChild(middle, branch % 3 - 1);
        // The parent now holds the node; `all` keeps raw pointers that stay valid only while the
        // root lives.
        middle->release();
        all.push_back(middle);
        for (int leaf = 0; leaf < kLeavesPerBranch; ++leaf) {
            auto* node = new gx::GxNode();
            node->setPosition(gx::GxPoint(static_cast<float>(leaf), static_cast<float>(branch)));
            node->setScale(1.5f);
            middle->addChild(node, leaf % 5 - 2);
            node->release();
            all.push_back(node);
        }
    }
    return root;
}

// Transforming and visiting a 10,000-node tree whose transforms are cached: matrix stack work and
// ordering only, no drawing.
void BM_VisitTreeCleanTransforms(benchmark::State& state) {
    std::vector<gx::GxNode*> all;
    gx::GxNode* root = buildTree(all);
    // An unmeasured first visit, so the loop sees transforms already built.
    root->visit();
    for (auto _ : state) {
        root->visit();
    }
    state.counters["per_node"] = perItem(static_cast<double>(all.size()));
    root->release();
}
BENCHMARK(BM_VisitTreeCleanTransforms)->Unit(benchmark::kMicrosecond);

// The same with every node's transform rebuilt in each frame (a rotation set on every node).
void BM_VisitTreeDirtyTransforms(benchmark::State& state) {
    std::vector<gx::GxNode*> all;
    gx::GxNode* root = buildTree(all);
    float angle = 0.0f;
    for (auto _ : state) {
        // A new angle each iteration, so each setRotation sets a value different from the one
        // before.
        angle += 1.0f;
        for (gx::GxNode* node : all) {
            node->setRotation(angle);
        }
        root->visit();
    }
    state.counters["per_node"] = perItem(static_cast<double>(all.size()));
    root->release();
}
BENCHMARK(BM_VisitTreeDirtyTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
