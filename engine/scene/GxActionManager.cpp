/*
 * Keeps one hash entry per target node, keyed by the node pointer. Each entry holds the node's
 * actions, its paused flag and the state of the action being stepped. update walks every entry and
 * steps its actions in order. A removal made during the walk neither frees the stepped action nor
 * deletes the entry in use: it marks them salvaged, and the walk releases or deletes them once
 * they are no longer in use. Each entry retains its node and is deleted once it has no actions
 * left.
 */
#include "engine/scene/GxActionManager.h"

#include "engine/core/GxArrayStorage.h"
#include "engine/scene/GxAction.h"
#include "engine/scene/GxNode.h"

#include <uthash.h>

namespace gx {

// actionIndex, currentAction and currentActionSalvaged describe the step in progress. The salvaged
// flag means the stepped action got an extra retain because it was removed meanwhile, and the walk
// gives that retain back.
struct gxActionEntry {
    gxArray* actions;
    GxNode* target;  // retained
    uint32_t actionIndex;  // position of the action being stepped
    GxAction* currentAction;
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

// Action arrays start with room for this many actions and double when full.
constexpr uint32_t kInitialActionCapacity = 4;

}  // namespace

GxActionManager::GxActionManager() = default;

GxActionManager::~GxActionManager() {
    gxActionEntry* entry = nullptr;
    gxActionEntry* next = nullptr;
    // HASH_ITER reads the next entry before the body runs, so the body may delete the current
    // entry.
    HASH_ITER(hh, targets_, entry, next) {
        removeAllActionsFromTarget(entry->target);
    }
}

gxActionEntry* GxActionManager::findEntry(const GxNode* target) const {
    gxActionEntry* entry = nullptr;
    // HASH_FIND_PTR takes the address of the key pointer. addAction never adds a null target, so a
    // null one finds no entry.
    HASH_FIND_PTR(targets_, &target, entry);
    return entry;
}

void GxActionManager::deleteEntry(gxActionEntry* entry) {
    // The node is released last, after the entry has left the hash, in case the release destroys
    // the node.
    GxNode* target = entry->target;
    gxArrayFree(entry->actions);
    HASH_DEL(targets_, entry);
    delete entry;
    target->release();
}

void GxActionManager::addAction(GxAction* action, GxNode* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    gxActionEntry* entry = findEntry(target);
    if (entry == nullptr) {
        // Value-initialized: no actions array, index 0, no current action, nothing salvaged.
        entry = new gxActionEntry{};
        entry->target = target;
        // paused is set only for a new entry, so a later add with another flag leaves an existing
        // target's state as it is.
        entry->paused = paused;
        target->retain();
        // HASH_ADD_PTR keys the entry by the value of its target field.
        HASH_ADD_PTR(targets_, target, entry);
    }
    // The array is created on the first add with capacity 4. With 4 actions held, the fifth add
    // first doubles the capacity to 8.
    if (entry->actions == nullptr) {
        entry->actions = gxArrayNew(kInitialActionCapacity);
    } else if (entry->actions->count == entry->actions->capacity) {
        gxArrayDoubleCapacity(entry->actions);
    }
    gxArrayAppendObject(entry->actions, action);
    // The action is started after it is in the array, so a removal made from within
    // startWithTarget finds it.
    action->startWithTarget(target);
}

void GxActionManager::removeAllActionsFromTarget(GxNode* target) {
    if (target == nullptr) {
        return;
    }
    gxActionEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    // Only a current action still in the array is salvaged, since only then does the removal below
    // release it.
    if (entry->currentAction != nullptr && !entry->currentActionSalvaged &&
        gxArrayContainsObject(entry->actions, entry->currentAction)) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    gxArrayRemoveAllObjects(entry->actions);
    // During update the entry in use is only marked; the walk deletes it after its actions loop if
    // it is still empty.
    if (currentTarget_ == entry) {
        currentTargetSalvaged_ = true;
    } else {
        deleteEntry(entry);
    }
}

void GxActionManager::removeAction(GxAction* action) {
    if (action == nullptr) {
        return;
    }
    // The original target is looked up because stop does not clear it, so a stopped action can
    // still be found and removed.
    gxActionEntry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    const uint32_t index = gxArrayGetIndexOfObject(entry->actions, action);
    // An action that this node does not hold is ignored.
    if (index != GX_INVALID_INDEX) {
        removeActionAtIndex(index, entry);
    }
}

void GxActionManager::removeActionAtIndex(uint32_t index, gxActionEntry* entry) {
    GxAction* action = static_cast<GxAction*>(entry->actions->items[index]);
    // The action being stepped stays alive until its step returns; the walk releases it then.
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        action->retain();
        entry->currentActionSalvaged = true;
    }
    gxArrayRemoveObjectAtIndex(entry->actions, index, true);
    // From 0 this wraps, and the walk's increment brings it back to 0.
    if (entry->actionIndex >= index) {
        // For example, if index 2 is being stepped and index 1 is removed, actionIndex drops to 1,
        // and the increment resumes at index 2, where the next action now sits.
        --entry->actionIndex;
    }
    // An emptied entry is deleted at once, unless update is walking it.
    if (entry->actions->count == 0) {
        if (currentTarget_ == entry) {
            currentTargetSalvaged_ = true;
        } else {
            deleteEntry(entry);
        }
    }
}

GxAction* GxActionManager::getActionByTag(int32_t tag, GxNode* target) const {
    gxActionEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return nullptr;
    }
    // Searched in array order, so among equal tags the earliest-added action is returned.
    for (uint32_t index = 0; index < entry->actions->count; ++index) {
        GxAction* action = static_cast<GxAction*>(entry->actions->items[index]);
        if (action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

void GxActionManager::pauseTarget(GxNode* target) {
    // An unknown target is ignored; a target's paused state exists only once it has an entry.
    if (gxActionEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void GxActionManager::resumeTarget(GxNode* target) {
    if (gxActionEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void GxActionManager::update(float delta) {
    for (gxActionEntry* entry = targets_; entry != nullptr;) {
        currentTarget_ = entry;
        // Reset for each entry, so a mark left on an earlier entry is not applied to this one.
        currentTargetSalvaged_ = false;
        // A paused entry's actions are skipped, but the entry is still visited and can still be
        // deleted below.
        if (!entry->paused) {
            // The count is read again on every pass, because steps may add or remove this node's
            // actions.
            for (entry->actionIndex = 0; entry->actionIndex < entry->actions->count; ++entry->actionIndex) {
                entry->currentAction = static_cast<GxAction*>(entry->actions->items[entry->actionIndex]);
                if (entry->currentAction == nullptr) {
                    continue;
                }
                // Cleared before the step, so only a removal during this step or the stop that
                // follows sets it.
                entry->currentActionSalvaged = false;
                entry->currentAction->step(delta);
                // A salvaged action was removed during its step and is not stopped here.
                if (!entry->currentActionSalvaged && entry->currentAction->isDone()) {
                    // Its stop may remove it too (by stopping its node's actions); it is then salvaged.
                    entry->currentAction->stop();
                    if (!entry->currentActionSalvaged) {
                        GxAction* finished = entry->currentAction;
                        // Cleared first so that the removal releases it instead of salvaging it. Looked
                        // up in this entry, where it runs, whatever node it was last started on.
                        entry->currentAction = nullptr;
                        const uint32_t index = gxArrayGetIndexOfObject(entry->actions, finished);
                        if (index != GX_INVALID_INDEX) {
                            removeActionAtIndex(index, entry);
                        }
                    }
                }
                // An action removed during its step or its stop was kept alive until now.
                if (entry->currentActionSalvaged) {
                    entry->currentAction->release();
                }
                entry->currentAction = nullptr;
            }
        }
        // Read before the deletion below frees the entry and its hash handle.
        gxActionEntry* next = static_cast<gxActionEntry*>(entry->hh.next);
        // Only an entry marked during the walk and still empty is deleted; an entry that has
        // gained actions since then is kept.
        if (currentTargetSalvaged_ && entry->actions->count == 0) {
            deleteEntry(entry);
        }
        entry = next;
    }
    // Outside update no entry is current, so removals delete emptied entries at once.
    currentTarget_ = nullptr;
}

}  // namespace gx
