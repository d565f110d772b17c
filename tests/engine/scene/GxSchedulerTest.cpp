/*
 * Tests GxScheduler's per-frame update entries, ordered by priority, and its selector timers with
 * interval, repeat and delay. They also cover pausing, unscheduling and rescheduling from inside
 * callbacks, and how the scheduler retains and releases its targets. Each fixture owns a fresh
 * scheduler and a list of probes that append their name, or "name.tick" / "name.tock", to one
 * shared log. tick() clears that log and runs frames, so each assertion sees only the frames it
 * asked for. TearDown releases the scheduler before checking the probes, which proves every
 * reference the scheduler took was given back.
 */
#include "engine/scene/GxScheduler.h"

#include "tests/engine/scene/SchedulerProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using gx::GxScheduler;
using gxtest::SchedulerProbe;
using Log = std::vector<std::string>;

// Selector handles for the probe's two timer callbacks, whose calls show in the log as "name.tick"
// and "name.tock".
const gx::SEL_SCHEDULE kTick = schedule_selector(SchedulerProbe::tick);
const gx::SEL_SCHEDULE kTock = schedule_selector(SchedulerProbe::tock);

class SchedulerTest : public testing::Test {
protected:
    // The scheduler must be released first: while a target stays scheduled its retain count is
    // above 1, so checking first would fail. Each probe is then released once to balance its
    // creation.
    void TearDown() override {
        scheduler->release();
        for (SchedulerProbe* probe : probes) {
            EXPECT_EQ(probe->retainCount(), 1u) << "the scheduler kept a reference";
            probe->release();
        }
    }

    // The fixture keeps the only owning reference, count 1, until TearDown. A probe's index in
    // `probes` is what the order test uses in its "t<n>" names.
    SchedulerProbe* probe(const std::string& name) {
        probes.push_back(new SchedulerProbe(name, &log));
        return probes.back();
    }

    // Ticks `count` frames of `delta` seconds and returns the log of those frames.
    Log tick(float delta, int count = 1) {
        // Cleared here so the returned log holds only these `count` frames.
        log.clear();
        for (int i = 0; i < count; ++i) {
            scheduler->update(delta);
        }
        return log;
    }

    GxScheduler* scheduler = new GxScheduler();
    std::vector<SchedulerProbe*> probes;
    Log log;
};

// The system priority runs ahead of -10, the rest run in ascending priority, and the equal pairs
// (-5 and 0) keep their registration order.
TEST_F(SchedulerTest, UpdatesRunByPriorityWithTheSystemPriorityFirst) {
    SchedulerProbe* first = probe("zeroA");
    SchedulerProbe* late = probe("plus3");
    SchedulerProbe* minusA = probe("minus5a");
    SchedulerProbe* minusB = probe("minus5b");
    SchedulerProbe* plusOne = probe("plus1");
    SchedulerProbe* secondZero = probe("zeroB");
    SchedulerProbe* minusTen = probe("minus10");
    SchedulerProbe* system = probe("system");
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(late, 3, false);
    scheduler->scheduleUpdateForTarget(minusA, -5, false);
    scheduler->scheduleUpdateForTarget(minusB, -5, false);
    scheduler->scheduleUpdateForTarget(plusOne, 1, false);
    scheduler->scheduleUpdateForTarget(secondZero, 0, false);
    scheduler->scheduleUpdateForTarget(minusTen, -10, false);
    scheduler->scheduleUpdateForTarget(system, gx::kGxPrioritySystem, false);

    EXPECT_EQ(tick(0.016f),
              (Log{"system", "minus10", "minus5a", "minus5b", "zeroA", "zeroB", "plus1", "plus3"}));
}

// A run of registrations (a priority each) and unregistrations (of the n-th registered target).
struct PriorityCase {
    const char* name;
    // Priorities registered in order; target n is named "t<n>".
    std::vector<int32_t> firstRegistrations;
    // Indices into the fixture's probes; each must name a target from firstRegistrations, removed
    // at most once, or the model erase has nothing to find.
    std::vector<size_t> unregistered;
    std::vector<int32_t> laterRegistrations;
};

// Names the case in test output.
void PrintTo(const PriorityCase& priorityCase, std::ostream* out) { *out << priorityCase.name; }

class SchedulerOrderTest : public SchedulerTest, public testing::WithParamInterface<PriorityCase> {};

// The order the scheduler always gave: each new entry goes before the first entry of strictly
// greater priority, so equal priorities run in order of registration.
TEST_P(SchedulerOrderTest, UpdatesRunInPriorityThenRegistrationOrder) {
    const PriorityCase& priorityCase = GetParam();
    std::vector<std::pair<int32_t, std::string>> model;
    auto registerAll = [&](const std::vector<int32_t>& priorities) {
        for (int32_t priority : priorities) {
            // probes.size() is read before probe() pushes, so the name matches the index the new
            // target will get.
            const std::string name = "t" + std::to_string(probes.size());
            scheduler->scheduleUpdateForTarget(probe(name), priority, false);
            auto place = std::find_if(model.begin(), model.end(), [priority](const auto& entry) {
                return entry.first > priority;
            });
            model.insert(place, {priority, name});
        }
    };
    registerAll(priorityCase.firstRegistrations);
    for (size_t index : priorityCase.unregistered) {
        scheduler->unscheduleUpdateForTarget(probes[index]);
        const std::string name = "t" + std::to_string(index);
        // The model drops the entry by name, mirroring the unscheduled target.
        model.erase(std::find_if(model.begin(), model.end(), [&name](const auto& entry) { return entry.second == name; }));
    }
    registerAll(priorityCase.laterRegistrations);

    Log expected;
    for (const auto& entry : model) {
        expected.push_back(entry.second);
    }
    EXPECT_EQ(tick(0.016f), expected);
}

// Case names become test names through the generator below, so each must be a valid identifier and
// unique.
INSTANTIATE_TEST_SUITE_P(
    Priorities, SchedulerOrderTest,
    testing::Values(PriorityCase{"equalPositive", {4, 4, 4, 4}, {}, {}},
                    PriorityCase{"equalNegative", {-4, -4, -4}, {}, {}},
                    PriorityCase{"rising", {1, 2, 3, -9, -8, -7}, {}, {}},
                    PriorityCase{"falling", {9, 5, 1, -1, -5, -9}, {}, {}},
                    PriorityCase{"equalAmongOthers", {3, 1, 3, 2, 1, 3, 2}, {}, {}},
                    PriorityCase{"extremes", {INT32_MAX, 1, INT32_MAX, INT32_MIN, -1, INT32_MIN}, {}, {}},
                    PriorityCase{"zerosMixedIn", {0, 2, 0, -2, 0, 2, -2}, {}, {}},
                    PriorityCase{"afterTheTailLeft", {1, 2, 2, 3}, {3}, {2, 3, 1}},
                    PriorityCase{"afterTheHeadLeft", {-3, -2, -2}, {0}, {-3, -2, -4}},
                    PriorityCase{"afterTheOnlyEntryLeft", {5}, {0}, {5, 6, 5}}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

// The first tick only starts the interval-0 timers. On the second, a's update (priority 7) runs
// before any timer, and timers are grouped by target in the order each target got its first timer:
// b's two, then a's.
TEST_F(SchedulerTest, UpdatesComeBeforeTimersAndTimersFollowTheirTargetsFirstTimer) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleSelector(kTick, b, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTock, b, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleUpdateForTarget(a, 7, false);
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Log{"a", "b.tick", "b.tock", "a.tick"}));
}

// The repeat registration is ignored entirely: a keeps priority 5, so it runs after b, and its
// paused flag is not applied either, since a still runs.
TEST_F(SchedulerTest, SecondRegistrationKeepsTheFirstPriority) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleUpdateForTarget(a, 5, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    scheduler->scheduleUpdateForTarget(a, -5, true);
    EXPECT_EQ(tick(0.1f), (Log{"b", "a"}));
}

TEST_F(SchedulerTest, TimeScaleMultipliesTheFrameTime) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    // 0.5 × 0.2 s = 0.1 s reaches the update.
    scheduler->setTimeScale(0.5f);
    tick(0.2f);
    ASSERT_EQ(a->updateDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(a->updateDeltas[0], 0.1f);
}

// One timer setup plus the frame length and count to run it for.
struct TimerCase {
    const char* name;
    float interval;
    uint32_t repeat;
    float delay;
    float frameTime;
    int frames;
    // Traced for "repeat 2 with delay 1": frame 1 starts, frames 2–5 reach the 1 s delay for the
    // first call, then every 0.5 s at 7 and 9. That is three calls in all, the first plus two
    // repeats.
    std::vector<int> callFrames;  // 1-based frames in which the selector runs
};

// "excess is dropped": 0.3 s interval, 0.2 s frames. Frame 3 reaches 0.4 s and calls, then the
// count restarts at 0 instead of keeping 0.1 s, so the next calls land on 5 and 7 rather than 4.
TEST_F(SchedulerTest, TimersCallAtTheirFramesAndStopAfterTheirRepeats) {
    const TimerCase cases[] = {
        {"first tick only starts", 0.5f, gx::kGxRepeatForever, 0, 0.25f, 8, {3, 5, 7}},
        {"interval 0 calls every tick but the first", 0, gx::kGxRepeatForever, 0, 0.1f, 4, {2, 3, 4}},
        {"repeat 2 with delay 1", 0.5f, 2, 1.0f, 0.25f, 14, {5, 7, 9}},
        {"repeat 0 calls once", 0.25f, 0, 0, 0.25f, 6, {2}},
        {"forever with delay", 0.5f, gx::kGxRepeatForever, 0.5f, 0.25f, 7, {3, 5, 7}},
        {"excess is dropped", 0.3f, gx::kGxRepeatForever, 0, 0.2f, 7, {3, 5, 7}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerProbe* target = probe(c.name);
        scheduler->scheduleSelector(kTick, target, c.interval, c.repeat, c.delay, false);
        std::vector<int> calls;
        for (int frame = 1; frame <= c.frames; ++frame) {
            // Any log output counts as a call, because only this case's timer is scheduled at this
            // point.
            if (!tick(c.frameTime).empty()) {
                calls.push_back(frame);
            }
        }
        EXPECT_EQ(calls, c.callFrames);
        // Removes the timer so it cannot log into the next case; the probe itself is released in
        // TearDown.
        scheduler->unscheduleAllForTarget(target);
    }
}

// Frame 1 starts the timer, then 0.2, 0.4, 0.6 s: the single call in frame 4 receives the 0.6 s
// accumulated, not the 0.5 s interval.
TEST_F(SchedulerTest, TimerReceivesTheAccumulatedTime) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 0.5f, gx::kGxRepeatForever, 0, false);
    tick(0.2f, 4);
    ASSERT_EQ(a->tickArguments.size(), 1u);
    EXPECT_GE(a->tickArguments[0], 0.5f);
    EXPECT_NEAR(a->tickArguments[0], 0.6f, 1e-6f);
}

// With repeat 1 and interval 0 the timer calls in frames 2 and 3, then removes itself and drops
// its reference without any unschedule call.
TEST_F(SchedulerTest, TimerWithUsedUpRepeatsReleasesItsTarget) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 0, 1, 0, false);
    EXPECT_EQ(a->retainCount(), 2u);
    tick(0.1f, 3);
    EXPECT_EQ(a->tickArguments.size(), 2u);
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainOnlyChangesTheInterval) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 1.0f, gx::kGxRepeatForever, 0, false);
    tick(0.25f, 3);  // started, then 0.5 s accumulated
    // Only the 0.9 s interval is taken from this call; the 0.5 s already accumulated stays, so the
    // next frame reaches 0.75 s, still short of 0.9.
    scheduler->scheduleSelector(kTick, a, 0.9f, 0, 5.0f, false);
    EXPECT_TRUE(tick(0.25f).empty());
    // 1.0 s: the elapsed time was kept, the delay ignored, and the repeat count too.
    EXPECT_EQ(tick(0.25f), (Log{"a.tick"}));
    EXPECT_FLOAT_EQ(a->tickArguments[0], 1.0f);
    // The timer keeps firing after that call, so repeat 0 was not applied; counting from 0 again,
    // 0.25 s frames reach 0.9 only on the fourth, at 1.0 s.
    EXPECT_EQ(tick(0.25f, 4), (Log{"a.tick"}));
}

// Ten paused frames add no time: after resuming, the timer goes from 0.5 to 0.75 and then 1.0 s,
// calling with exactly 1.0, while the update runs in both frames.
TEST_F(SchedulerTest, PausedTargetKeepsItsElapsedTime) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 1.0f, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleUpdateForTarget(a, 0, false);
    tick(0.25f, 3);  // started, 0.5 s
    scheduler->pauseTarget(a);
    EXPECT_TRUE(tick(0.25f, 10).empty());
    scheduler->resumeTarget(a);
    EXPECT_EQ(tick(0.25f), (Log{"a"}));
    EXPECT_EQ(tick(0.25f), (Log{"a", "a.tick"}));
    EXPECT_FLOAT_EQ(a->tickArguments[0], 1.0f);
}

// Scheduling more with paused false does not unpause a paused target. After resume, the first
// frame only starts the interval-0 timers, because paused frames never started them; both fire in
// the second.
TEST_F(SchedulerTest, TargetScheduledPausedWaitsForResume) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, true);
    scheduler->scheduleUpdateForTarget(a, 0, true);
    scheduler->scheduleSelector(kTock, a, 0, gx::kGxRepeatForever, 0, false);  // the entry stays paused
    EXPECT_TRUE(tick(0.1f, 3).empty());
    scheduler->resumeTarget(a);
    EXPECT_EQ(tick(0.1f, 2), (Log{"a", "a", "a.tick", "a.tock"}));
}

// The removed entry is kept until the tick ends, so a is still retained twice inside its own
// callback and is released afterwards. b still runs in the same tick.
TEST_F(SchedulerTest, UnschedulingOwnUpdateStopsCallsAndReleasesAfterTheTick) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    uint32_t countInsideCallback = 0;
    a->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(a);
        countInsideCallback = a->retainCount();
    };
    EXPECT_EQ(tick(0.1f), (Log{"a", "b"}));
    EXPECT_EQ(countInsideCallback, 2u);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(tick(0.1f), (Log{"b"}));
}

// A later entry unscheduled by an earlier callback is not visited for the rest of that tick.
TEST_F(SchedulerTest, UnscheduledTargetIsSkippedForTheRestOfTheTick) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleUpdateForTarget(a, -1, false);
    scheduler->scheduleUpdateForTarget(b, 1, false);
    a->onUpdate = [&] { scheduler->unscheduleUpdateForTarget(b); };
    EXPECT_EQ(tick(0.1f), (Log{"a"}));
}

// The reschedule inside the callback lands on the entry still held for removal, so a keeps
// priority -1 and still runs before b, not after it at 10.
TEST_F(SchedulerTest, RescheduleDuringTheTickKeepsTheOldEntryAndPriority) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleUpdateForTarget(a, -1, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    a->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(a);
        scheduler->scheduleUpdateForTarget(a, 10, false);
        a->onUpdate = nullptr;
    };
    tick(0.1f);
    EXPECT_EQ(tick(0.1f), (Log{"a", "b"}));
}

// late (priority 0) is appended behind a while a is the last entry and is not visited this tick.
// positive, appended behind late, does run, and the next tick runs all three in order.
TEST_F(SchedulerTest, EntryAppendedBehindTheLastOneWaitsForTheNextTick) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* late = probe("late");
    SchedulerProbe* positive = probe("positive");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    a->onUpdate = [&] {
        scheduler->scheduleUpdateForTarget(late, 0, false);
        scheduler->scheduleUpdateForTarget(positive, 1, false);
        a->onUpdate = nullptr;
    };
    EXPECT_EQ(tick(0.1f), (Log{"a", "positive"}));
    EXPECT_EQ(tick(0.1f), (Log{"a", "late", "positive"}));
}

// After the running timer unschedules itself, the target's next timer still runs in the same walk;
// from the next tick on only tock is left.
TEST_F(SchedulerTest, TimerUnschedulingItselfLetsTheNextTimerRunInTheSameWalk) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTock, a, 0, gx::kGxRepeatForever, 0, false);
    tick(0.1f);
    a->onTick = [&] { scheduler->unscheduleSelector(kTick, a); };
    EXPECT_EQ(tick(0.1f), (Log{"a.tick", "a.tock"}));
    EXPECT_EQ(tick(0.1f), (Log{"a.tock"}));
}

// Removing all of a's timers from a's tick skips a.tock, lets b's timer run, and keeps the entry,
// and a second reference, until the walk ends.
TEST_F(SchedulerTest, TimerRemovingAllOfItsTargetKeepsTheEntryUntilTheWalkEnds) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTock, a, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTick, b, 0, gx::kGxRepeatForever, 0, false);
    tick(0.1f);
    uint32_t countInsideCallback = 0;
    a->onTick = [&] {
        scheduler->unscheduleAllForTarget(a);
        countInsideCallback = a->retainCount();
    };
    EXPECT_EQ(tick(0.1f), (Log{"a.tick", "b.tick"}));
    EXPECT_EQ(countInsideCallback, 2u);
    EXPECT_EQ(a->retainCount(), 1u);
}

// The timer added during the walk reuses the kept entry, so a stays retained twice. As a new timer
// it may only start on the next frame, so just the last logged call is checked.
TEST_F(SchedulerTest, TimerAddedDuringItsTargetsWalkKeepsTheEntry) {
    SchedulerProbe* a = probe("a");
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, false);
    tick(0.1f);
    a->onTick = [&] {
        scheduler->unscheduleAllForTarget(a);
        scheduler->scheduleSelector(kTock, a, 0, gx::kGxRepeatForever, 0, false);
        a->onTick = nullptr;
    };
    EXPECT_EQ(tick(0.1f), (Log{"a.tick"}));
    EXPECT_EQ(a->retainCount(), 2u);
    const Log later = tick(0.1f, 2);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back(), "a.tock");
}

// Update entries at priority 0 and above go, and the timer goes too; only the -3 update keeps
// running until unscheduleAll clears it.
TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdates) {
    SchedulerProbe* negative = probe("negative");
    SchedulerProbe* zero = probe("zero");
    SchedulerProbe* positive = probe("positive");
    SchedulerProbe* timed = probe("timed");
    scheduler->scheduleUpdateForTarget(negative, -3, false);
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    scheduler->scheduleUpdateForTarget(positive, 2, false);
    scheduler->scheduleSelector(kTick, timed, 0, gx::kGxRepeatForever, 0, false);
    scheduler->unscheduleAllWithMinPriority(0);
    EXPECT_EQ(tick(0.1f, 2), (Log{"negative", "negative"}));
    scheduler->unscheduleAll();
    EXPECT_TRUE(tick(0.1f).empty());
}

// Updates run before timers, so b has run. a's timer is scheduled first and clears everything, so
// b's timer does not run this tick and nothing runs after.
TEST_F(SchedulerTest, UnscheduleAllFromInsideATimerIsSafe) {
    SchedulerProbe* a = probe("a");
    SchedulerProbe* b = probe("b");
    scheduler->scheduleSelector(kTick, a, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleSelector(kTick, b, 0, gx::kGxRepeatForever, 0, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    tick(0.1f);
    a->onTick = [&] { scheduler->unscheduleAll(); };
    EXPECT_EQ(tick(0.1f), (Log{"b", "a.tick"}));
    EXPECT_TRUE(tick(0.1f).empty());
}

// A null selector or target, and a target never scheduled, are no-ops; TearDown's count check
// shows none of them retained a.
TEST_F(SchedulerTest, NullAndUnknownTargetsAreIgnored) {
    SchedulerProbe* a = probe("a");
    scheduler->unscheduleSelector(kTick, nullptr);
    scheduler->unscheduleSelector(nullptr, a);
    scheduler->unscheduleSelector(kTick, a);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleUpdateForTarget(a);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->pauseTarget(a);
    scheduler->resumeTarget(a);
    EXPECT_TRUE(tick(0.1f).empty());
}

// Each registration, update and timer, adds one retain on top of the creator's, and destroying the
// scheduler drops both.
TEST(SchedulerLifetime, DestroyingTheSchedulerReleasesEveryTarget) {
    Log log;
    auto* target = new SchedulerProbe("a", &log);
    auto* scheduler = new GxScheduler();
    scheduler->scheduleUpdateForTarget(target, 4, false);
    scheduler->scheduleSelector(kTick, target, 1, 3, 0, false);
    EXPECT_EQ(target->retainCount(), 3u);
    scheduler->release();
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

}  // namespace
