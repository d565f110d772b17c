// How the per-item cost of the node tree, the scheduler and the action manager grows with the
// number of items. Each benchmark measures 1k, 10k and 100k items in turn within every iteration
// (interleaved, so a busy machine weighs on all three alike) and handles the same number of items at
// each size, repeating the smaller ones. It reports the nanoseconds per item at each size and the
// ratio of the 100k cost to the 1k cost: a linear path keeps that ratio near 1, a quadratic one
// multiplies it by about 100.

#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxMoveBy.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxScheduler.h"
#include "engine/scene/GxTimer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr std::array<int, 3> kSizes = {1000, 10000, 100000};
// Items handled at every size in one iteration.
constexpr int kItemsPerSize = 100000;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough that no action finishes while it is measured.
constexpr float kEndlessSeconds = 1.0e6f;
// Number of distinct z-orders in the cycling case.
constexpr int kZCycle = 5;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A measurement made ready: run it to perform the measured part on its fixture and get the seconds
// it took; it frees the fixture afterwards.
using Measurement = std::function<double()>;

// Makes ready and runs, at each size, as many measurements as it takes to handle kItemsPerSize
// items. Every fixture of a size is built before the first of them is measured, so every size works
// on the same amount of memory, touched in the same order: a 1k fixture then comes out of memory as
// a 100k one does, instead of out of the cache its own setup has just filled. A first, unmeasured
// run at the largest size grows the heap, so no size pays for the pages it first touches.
void runScaling(benchmark::State& state, const std::function<Measurement(int count)>& prepare) {
    prepare(kSizes.back())();
    gx::GxPoolManager::sharedPoolManager()->pop();
    std::array<double, kSizes.size()> seconds{};
    for (auto _ : state) {
        double iterationSeconds = 0.0;
        for (size_t size = 0; size < kSizes.size(); ++size) {
            std::vector<Measurement> measurements;
            for (int round = 0; round < kItemsPerSize / kSizes[size]; ++round) {
                measurements.push_back(prepare(kSizes[size]));
            }
            for (Measurement& measurement : measurements) {
                const double measured = measurement();
                seconds[size] += measured;
                iterationSeconds += measured;
            }
            // Autoreleased fixtures go here, outside the measured parts.
            gx::GxPoolManager::sharedPoolManager()->pop();
        }
        state.SetIterationTime(iterationSeconds);
    }
    const double items = static_cast<double>(state.iterations()) * kItemsPerSize;
    const char* names[] = {"ns_per_item_1k", "ns_per_item_10k", "ns_per_item_100k"};
    for (size_t size = 0; size < kSizes.size(); ++size) {
        state.counters[names[size]] = seconds[size] / items * 1.0e9;
    }
    state.counters["ratio_100k_to_1k"] = seconds[2] / seconds[0];
}

class CountingTarget : public gx::GxObject {
public:
    void update(float delta) override { accumulated += delta; }
    void fire(float elapsed) { accumulated += elapsed; }
    float accumulated = 0.0f;
};

// A parent holding `count` fresh children (the parent's array holds the only reference to each),
// with the z-order of each child given by `zOrderOf`.
struct Family {
    Family(int count, const std::function<int32_t(int)>& zOrderOf) : parent(new gx::GxNode()) {
        children.reserve(count);
        for (int index = 0; index < count; ++index) {
            auto* child = new gx::GxNode();
            parent->addChild(child, zOrderOf(index));
            child->release();
            children.push_back(child);
        }
    }
    ~Family() { parent->release(); }

    gx::GxNode* parent;
    std::vector<gx::GxNode*> children;
};

int32_t flatZ(int) { return 0; }

// Measures `operation` on a family of `count` children, then frees the family.
Measurement onFamily(int count, const std::function<int32_t(int)>& zOrderOf,
                     const std::function<void(Family&)>& operation) {
    auto family = std::make_shared<Family>(count, zOrderOf);
    return [family, operation]() mutable {
        const auto start = Clock::now();
        operation(*family);
        const double seconds = secondsSince(start);
        family.reset();
        return seconds;
    };
}

void BM_RemoveChildOldestFirst(benchmark::State& state) {
    runScaling(state, [](int count) {
        return onFamily(count, flatZ, [](Family& family) {
            for (gx::GxNode* child : family.children) {
                family.parent->removeChild(child);
            }
        });
    });
}
BENCHMARK(BM_RemoveChildOldestFirst)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RemoveChildNewestFirst(benchmark::State& state) {
    runScaling(state, [](int count) {
        return onFamily(count, flatZ, [](Family& family) {
            for (auto child = family.children.rbegin(); child != family.children.rend(); ++child) {
                family.parent->removeChild(*child);
            }
        });
    });
}
BENCHMARK(BM_RemoveChildNewestFirst)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RemoveAllChildren(benchmark::State& state) {
    runScaling(state, [](int count) {
        return onFamily(count, flatZ, [](Family& family) { family.parent->removeAllChildren(); });
    });
}
BENCHMARK(BM_RemoveAllChildren)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstSortAfterAddingDecreasingZ(benchmark::State& state) {
    runScaling(state, [](int count) {
        return onFamily(count, [count](int index) { return count - index; },
                        [](Family& family) { family.parent->sortAllChildren(); });
    });
}
BENCHMARK(BM_FirstSortAfterAddingDecreasingZ)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstSortAfterAddingCyclingZ(benchmark::State& state) {
    runScaling(state, [](int count) {
        return onFamily(count, [](int index) { return index % kZCycle; },
                        [](Family& family) { family.parent->sortAllChildren(); });
    });
}
BENCHMARK(BM_FirstSortAfterAddingCyclingZ)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScheduleUpdateSamePriority(benchmark::State& state) {
    runScaling(state, [](int count) -> Measurement {
        auto* scheduler = new gx::GxScheduler();
        std::vector<gx::GxNode*> nodes;
        for (int index = 0; index < count; ++index) {
            nodes.push_back(new gx::GxNode());
            nodes.back()->setScheduler(scheduler);
        }
        return [scheduler, nodes] {
            const auto start = Clock::now();
            for (gx::GxNode* node : nodes) {
                node->scheduleUpdateWithPriority(1);
            }
            const double seconds = secondsSince(start);
            scheduler->unscheduleAll();
            for (gx::GxNode* node : nodes) {
                node->release();
            }
            scheduler->release();
            return seconds;
        };
    });
}
BENCHMARK(BM_ScheduleUpdateSamePriority)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of a scheduler whose targets each have a per-frame update (over the three priority
// lists) and a timer that fires every frame.
void BM_SchedulerTick(benchmark::State& state) {
    runScaling(state, [](int count) -> Measurement {
        auto* scheduler = new gx::GxScheduler();
        std::vector<CountingTarget*> targets;
        for (int index = 0; index < count; ++index) {
            targets.push_back(new CountingTarget());
            scheduler->scheduleUpdateForTarget(targets.back(), index % 3 - 1, false);
            scheduler->scheduleSelector(schedule_selector(CountingTarget::fire), targets.back(), 0.0f,
                                        gx::kGxRepeatForever, 0.0f, false);
        }
        scheduler->update(kFrameSeconds);  // the first tick only starts the timers
        return [scheduler, targets] {
            const auto start = Clock::now();
            scheduler->update(kFrameSeconds);
            const double seconds = secondsSince(start);
            benchmark::DoNotOptimize(targets.back()->accumulated);
            scheduler->release();
            for (CountingTarget* target : targets) {
                target->release();
            }
            return seconds;
        };
    });
}
BENCHMARK(BM_SchedulerTick)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of an action manager running one move on each of `count` nodes.
void BM_ActionTick(benchmark::State& state) {
    runScaling(state, [](int count) -> Measurement {
        auto* manager = new gx::GxActionManager();
        std::vector<gx::GxNode*> nodes;
        for (int index = 0; index < count; ++index) {
            nodes.push_back(new gx::GxNode());
            manager->addAction(gx::GxMoveBy::create(kEndlessSeconds, gx::GxPoint(1.0f, 1.0f)), nodes.back(), false);
        }
        manager->update(kFrameSeconds);  // the first step of an interval action only starts its clock
        return [manager, nodes] {
            const auto start = Clock::now();
            manager->update(kFrameSeconds);
            const double seconds = secondsSince(start);
            manager->release();
            for (gx::GxNode* node : nodes) {
                node->release();
            }
            return seconds;
        };
    });
}
BENCHMARK(BM_ActionTick)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Freed fixtures stay in the heap instead of going back to the system, so every size reuses warm
    // pages: a page fault costs far more than the operations measured here.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, std::numeric_limits<int>::max() / 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
