/*
 * Runs per-frame work from two registries. Update entries sit in three doubly linked lists, one
 * per priority sign, and are found by target through updateTable_. Timer entries are kept one per
 * target in a uthash table keyed by the target pointer, each with its GxTimer array. update walks
 * the negative, zero and positive lists, then ticks each unpaused target's timers, then unlinks
 * the update entries marked meanwhile. During a tick, removals are deferred through the lock flag,
 * currentTarget_ and a retain on the running timer.
 */
#include "engine/scene/GxScheduler.h"

#include "engine/core/GxArrayStorage.h"

#include <uthash.h>
#include <utlist.h>

namespace gx {

// One per target registered for per-frame updates, linked into the list of its priority's sign.
struct gxSchedulerListEntry {
    gxSchedulerListEntry* prev;
    gxSchedulerListEntry* next;
    GxObject* target;  // the table entry holds the reference
    // Orders the entry within its list; its sign picks the list.
    int32_t priority;
    bool paused;
    // Set instead of unlinking while a tick runs; the entry is skipped and unlinked at the tick's
    // end, unless the target registers again first.
    bool markedForDeletion;
};

struct gxSchedulerUpdateTableEntry {
    // Address of the head the entry is linked into, so removal can unlink it without checking the
    // priority again.
    gxSchedulerListEntry** list;
    gxSchedulerListEntry* entry;
    GxObject* target;  // retained
};

struct gxSchedulerTimerEntry {
    gxArray* timers;
    GxObject* target;  // retained
    uint32_t timerIndex;  // position of the timer being ticked
    // The timer whose update is running, null otherwise; unscheduling compares against it.
    GxTimer* currentTimer;
    // Set when unscheduling retained the running timer; the walk releases it once its update
    // returns.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

// Timer arrays start with room for this many timers and double when full.
constexpr uint32_t kInitialTimerCapacity = 10;

}  // namespace

GxScheduler::GxScheduler() = default;

GxScheduler::~GxScheduler() { unscheduleAll(); }

gxSchedulerTimerEntry* GxScheduler::findTimerEntry(const GxObject* target) const {
    gxSchedulerTimerEntry* entry = nullptr;
    HASH_FIND_PTR(timerTable_, &target, entry);
    return entry;
}

gxSchedulerUpdateTableEntry* GxScheduler::findUpdateEntry(const GxObject* target) const {
    const auto found = updateTable_.find(target);
    return found != updateTable_.end() ? found->second : nullptr;
}

void GxScheduler::scheduleSelector(SEL_SCHEDULE selector, GxObject* target, float interval, uint32_t repeat,
                                   float delay, bool paused) {
    if (selector == nullptr || target == nullptr) {
        return;
    }
    gxSchedulerTimerEntry* entry = findTimerEntry(target);
    // A target's first timer creates its entry, which retains the target until removeTimerEntry.
    if (entry == nullptr) {
        entry = new gxSchedulerTimerEntry{};
        entry->target = target;
        entry->paused = paused;
        target->retain();
        HASH_ADD_PTR(timerTable_, target, entry);
    }

    // Null only for an entry created just above; an entry emptied during its own tick keeps its
    // array and is reused.
    if (entry->timers == nullptr) {
        entry->timers = gxArrayNew(kInitialTimerCapacity);
    } else {
        for (uint32_t index = 0; index < entry->timers->count; ++index) {
            GxTimer* timer = static_cast<GxTimer*>(entry->timers->items[index]);
            // An existing timer keeps its repeat count and delay.
            if (timer->getSelector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        gxArrayEnsureExtraCapacity(entry->timers, 1);
    }

    GxTimer* timer = new GxTimer();
    timer->initWithTarget(this, target, selector, interval, repeat, delay);
    gxArrayAppendObject(entry->timers, timer);
    timer->release();
}

void GxScheduler::unscheduleSelector(SEL_SCHEDULE selector, GxObject* target) {
    if (selector == nullptr || target == nullptr) {
        return;
    }
    gxSchedulerTimerEntry* entry = findTimerEntry(target);
    if (entry == nullptr) {
        return;
    }
    // Selectors are unique per target, so the first match is the only one.
    for (uint32_t index = 0; index < entry->timers->count; ++index) {
        GxTimer* timer = static_cast<GxTimer*>(entry->timers->items[index]);
        if (timer->getSelector() != selector) {
            continue;
        }
        // The running timer stays alive until its update returns; the walk releases it then.
        if (timer == entry->currentTimer && !entry->currentTimerSalvaged) {
            timer->retain();
            entry->currentTimerSalvaged = true;
        }
        gxArrayRemoveObjectAtIndex(entry->timers, index, true);
        // From 0 this wraps, and the walk's increment brings it back to 0.
        if (entry->timerIndex >= index) {
            --entry->timerIndex;
        }
        // An emptied entry goes at once unless its timers are being walked; then update removes it
        // after the walk.
        if (entry->timers->count == 0) {
            if (currentTarget_ == entry) {
                currentTargetSalvaged_ = true;
            } else {
                removeTimerEntry(entry);
            }
        }
        return;
    }
}

void GxScheduler::addUpdateEntry(gxSchedulerListEntry** list, GxObject* target, int32_t priority, bool paused) {
    gxSchedulerListEntry* entry = new gxSchedulerListEntry{};
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // The entry goes behind the last entry whose priority is not greater than its own (at the head
    // when there is none), so equal priorities keep their order of registration. Searched from the
    // tail, the head's predecessor: equal and rising priorities, the common case, stop at once, and a
    // priority below the head's goes straight to the front.
    gxSchedulerListEntry* predecessor = nullptr;
    if (*list != nullptr && priority >= (*list)->priority) {
        predecessor = (*list)->prev;
        // With priorities 1, 3, 3 and a new 2, the walk passes both 3s and stops at 1, so the
        // entry lands between 1 and the first 3. It stops at the head at the latest, since the new
        // priority is at least the head's.
        while (predecessor->priority > priority) {
            predecessor = predecessor->prev;
        }
    }
    DL_APPEND_ELEM(*list, predecessor, entry);

    gxSchedulerUpdateTableEntry* tableEntry = new gxSchedulerUpdateTableEntry{};
    tableEntry->list = list;
    tableEntry->entry = entry;
    tableEntry->target = target;
    target->retain();
    updateTable_.emplace(target, tableEntry);
}

void GxScheduler::scheduleUpdateForTarget(GxObject* target, int32_t priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    if (gxSchedulerUpdateTableEntry* existing = findUpdateEntry(target)) {
        existing->entry->markedForDeletion = false;
        return;
    }
    // update runs the negative, zero and positive lists in that order, so sorting within each list
    // gives ascending priority overall.
    if (priority == 0) {
        addUpdateEntry(&zeroUpdates_, target, priority, paused);
    } else if (priority < 0) {
        addUpdateEntry(&negativeUpdates_, target, priority, paused);
    } else {
        addUpdateEntry(&positiveUpdates_, target, priority, paused);
    }
}

void GxScheduler::removeUpdateEntry(gxSchedulerListEntry* entry) {
    gxSchedulerUpdateTableEntry* tableEntry = findUpdateEntry(entry->target);
    GxObject* target = tableEntry->target;
    DL_DELETE(*tableEntry->list, entry);
    delete entry;
    updateTable_.erase(target);
    delete tableEntry;
    // Last: the release may destroy the target.
    target->release();
}

void GxScheduler::unscheduleUpdateForTarget(const GxObject* target) {
    if (target == nullptr) {
        return;
    }
    gxSchedulerUpdateTableEntry* tableEntry = findUpdateEntry(target);
    if (tableEntry == nullptr) {
        return;
    }
    if (updateTableLocked_) {
        // Unlinking now could free an entry the running walk reaches through its saved successor;
        // marked, it is skipped and removed at the tick's end.
        tableEntry->entry->markedForDeletion = true;
    } else {
        removeUpdateEntry(tableEntry->entry);
    }
}

void GxScheduler::removeTimerEntry(gxSchedulerTimerEntry* entry) {
    GxObject* target = entry->target;
    // The target is read before the entry is deleted and released last, as the release may destroy
    // it.
    gxArrayFree(entry->timers);
    HASH_DEL(timerTable_, entry);
    delete entry;
    target->release();
}

void GxScheduler::unscheduleAllForTarget(GxObject* target) {
    if (target == nullptr) {
        return;
    }
    if (gxSchedulerTimerEntry* entry = findTimerEntry(target)) {
        // Only the target being ticked has a current timer; the retain keeps it alive after the
        // array drops it, and the walk releases it.
        if (entry->currentTimer != nullptr && !entry->currentTimerSalvaged &&
            gxArrayContainsObject(entry->timers, entry->currentTimer)) {
            entry->currentTimer->retain();
            entry->currentTimerSalvaged = true;
        }
        gxArrayRemoveAllObjects(entry->timers);
        if (currentTarget_ == entry) {
            currentTargetSalvaged_ = true;
        } else {
            removeTimerEntry(entry);
        }
    }
    unscheduleUpdateForTarget(target);
}

void GxScheduler::unscheduleUpdatesOfList(gxSchedulerListEntry* list, int32_t minimumPriority) {
    gxSchedulerListEntry* entry = nullptr;
    gxSchedulerListEntry* next = nullptr;
    // The successor is saved before each call, since unscheduling may free the entry.
    DL_FOREACH_SAFE(list, entry, next) {
        if (entry->priority >= minimumPriority) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
}

void GxScheduler::unscheduleAllWithMinPriority(int32_t minimumPriority) {
    gxSchedulerTimerEntry* entry = nullptr;
    gxSchedulerTimerEntry* next = nullptr;
    // Timers carry no priority, so every target's timers go, whatever the minimum.
    HASH_ITER(hh, timerTable_, entry, next) {
        unscheduleAllForTarget(entry->target);
    }
    // Negative priorities live only in the negative list, so it is searched only for a negative
    // minimum, and the zero list only for a minimum of at most zero. A minimum of 5 touches only
    // positive entries of 5 or more.
    if (minimumPriority < 0) {
        unscheduleUpdatesOfList(negativeUpdates_, minimumPriority);
    }
    if (minimumPriority <= 0) {
        unscheduleUpdatesOfList(zeroUpdates_, minimumPriority);
    }
    unscheduleUpdatesOfList(positiveUpdates_, minimumPriority);
}

void GxScheduler::unscheduleAll() { unscheduleAllWithMinPriority(kGxPrioritySystem); }

void GxScheduler::pauseTarget(GxObject* target) {
    // A target with neither kind of entry is ignored; pausing keeps the entries and only makes
    // update skip them.
    if (gxSchedulerTimerEntry* entry = findTimerEntry(target)) {
        entry->paused = true;
    }
    if (gxSchedulerUpdateTableEntry* tableEntry = findUpdateEntry(target)) {
        tableEntry->entry->paused = true;
    }
}

void GxScheduler::resumeTarget(GxObject* target) {
    if (gxSchedulerTimerEntry* entry = findTimerEntry(target)) {
        entry->paused = false;
    }
    if (gxSchedulerUpdateTableEntry* tableEntry = findUpdateEntry(target)) {
        tableEntry->entry->paused = false;
    }
}

void GxScheduler::removeMarkedUpdates(gxSchedulerListEntry* list) {
    gxSchedulerListEntry* entry = nullptr;
    gxSchedulerListEntry* next = nullptr;
    DL_FOREACH_SAFE(list, entry, next) {
        if (entry->markedForDeletion) {
            removeUpdateEntry(entry);
        }
    }
}

void GxScheduler::update(float delta) {
    // While set, unscheduling an update only marks the entry.
    updateTableLocked_ = true;
    // All updates and timers see the scaled time: 0.016 with a time scale of 0.5 becomes 0.008.
    delta *= timeScale_;

    gxSchedulerListEntry* const* lists[] = {&negativeUpdates_, &zeroUpdates_, &positiveUpdates_};
    // The successor is taken before each call: entries unscheduled meanwhile are only marked.
    for (gxSchedulerListEntry* const* list : lists) {
        for (gxSchedulerListEntry* entry = *list; entry != nullptr;) {
            gxSchedulerListEntry* next = entry->next;
            if (!entry->paused && !entry->markedForDeletion) {
                entry->target->update(delta);
            }
            entry = next;
        }
    }

    for (gxSchedulerTimerEntry* entry = timerTable_; entry != nullptr;) {
        // Exposing the entry being walked makes unscheduling defer its removal to the check below.
        currentTarget_ = entry;
        currentTargetSalvaged_ = false;
        if (!entry->paused) {
            // The count is read each pass, so timers removed by a callback shorten the walk, and
            // the adjusted timerIndex keeps its place.
            for (entry->timerIndex = 0; entry->timerIndex < entry->timers->count; ++entry->timerIndex) {
                entry->currentTimer = static_cast<GxTimer*>(entry->timers->items[entry->timerIndex]);
                entry->currentTimerSalvaged = false;
                entry->currentTimer->update(delta);
                if (entry->currentTimerSalvaged) {
                    entry->currentTimer->release();
                }
                entry->currentTimer = nullptr;
            }
        }
        // The successor is read before the entry may be deleted.
        gxSchedulerTimerEntry* next = static_cast<gxSchedulerTimerEntry*>(entry->hh.next);
        // Only entries emptied during their own walk are removed here; others went at once.
        if (currentTargetSalvaged_ && entry->timers->count == 0) {
            removeTimerEntry(entry);
        }
        entry = next;
    }

    // Unlinks the entries marked during the tick before the lock is lifted.
    for (gxSchedulerListEntry* const* list : lists) {
        removeMarkedUpdates(*list);
    }
    updateTableLocked_ = false;
    currentTarget_ = nullptr;
}

}  // namespace gx
