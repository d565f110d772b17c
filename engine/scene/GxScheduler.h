#pragma once

#include "engine/core/GxObject.h"
#include "engine/scene/GxTimer.h"

#include <cstdint>
#include <unordered_map>

namespace gx {

struct gxSchedulerListEntry;
struct gxSchedulerUpdateTableEntry;
struct gxSchedulerTimerEntry;

// Priority of the engine's own per-frame services (the action manager): before every other update.
constexpr int32_t kGxPrioritySystem = INT32_MIN;

// The per-frame service: calls every registered target's `update` by ascending priority, then
// advances the timers target by target. Registering, unregistering, pausing and resuming are allowed
// from inside the callbacks it runs; removals made during a tick take effect at the end of it.
// Registered targets are retained.
class GxScheduler : public GxObject {
public:
    GxScheduler();
    ~GxScheduler() override;

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float timeScale) { timeScale_ = timeScale; }

    // A second call with a selector the target already has only changes that timer's interval.
    // The paused flag applies only when the target gets its first timer.
    void scheduleSelector(SEL_SCHEDULE selector, GxObject* target, float interval, uint32_t repeat, float delay,
                          bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, GxObject* target);

    // Lower priorities run first; equal priorities in order of registration. A target registers once:
    // a second call keeps the first priority and paused flag (and undoes a pending unschedule).
    void scheduleUpdateForTarget(GxObject* target, int32_t priority, bool paused);
    void unscheduleUpdateForTarget(const GxObject* target);

    // The target's timers and its per-frame update.
    void unscheduleAllForTarget(GxObject* target);
    // Every target's timers, and the per-frame updates whose priority is at least the minimum.
    void unscheduleAllWithMinPriority(int32_t minimumPriority);
    void unscheduleAll();

    void pauseTarget(GxObject* target);
    void resumeTarget(GxObject* target);

    // The frame tick.
    void update(float delta) override;

private:
    void addUpdateEntry(gxSchedulerListEntry** list, GxObject* target, int32_t priority, bool paused);
    void removeUpdateEntry(gxSchedulerListEntry* entry);
    void removeTimerEntry(gxSchedulerTimerEntry* entry);
    void removeMarkedUpdates(gxSchedulerListEntry* list);
    void unscheduleUpdatesOfList(gxSchedulerListEntry* list, int32_t minimumPriority);
    gxSchedulerTimerEntry* findTimerEntry(const GxObject* target) const;
    gxSchedulerUpdateTableEntry* findUpdateEntry(const GxObject* target) const;

    float timeScale_ = 1.0f;
    gxSchedulerListEntry* negativeUpdates_ = nullptr;
    gxSchedulerListEntry* zeroUpdates_ = nullptr;
    gxSchedulerListEntry* positiveUpdates_ = nullptr;
    // Needs lookups only (the lists keep the order); kept short-chained as it grows, so registering
    // stays as cheap among 100k targets as among a thousand.
    std::unordered_map<const GxObject*, gxSchedulerUpdateTableEntry*> updateTable_;
    gxSchedulerTimerEntry* timerTable_ = nullptr;
    gxSchedulerTimerEntry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
    bool updateTableLocked_ = false;
};

}  // namespace gx
