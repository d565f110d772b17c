/*
 * Keeps, per object tag, the began, moved and ended touch observers in three dictionaries keyed by
 * the tag as an integer, plus a set of swallowing tags and a map of priorities; the level loader
 * reads these when it hands a sprite or bezier to the touch dispatcher. A second registry holds
 * sprites made by cutting, keyed by unique name, until it removes them all at once. Both
 * registries are created on first use and never destroyed.
 */
#include "levels/LVTouchMgr.h"

#include "engine/core/GxArray.h"
#include "levels/LVSprite.h"

#include <vector>

namespace {

// The cast back to an observer holds because storeObserver is the only writer and stores only
// observers.
LVTouchObserver* observerIn(const gx::GxDictionary& observers, int tag) {
    return static_cast<LVTouchObserver*>(observers.objectForKey(static_cast<intptr_t>(tag)));
}

// A null observer clears the tag, so registering null for moved or ended drops an earlier one; the
// count check skips the removal on an empty dictionary.
void storeObserver(gx::GxDictionary& observers, int tag, LVTouchObserver* observer) {
    if (observer != nullptr) {
        observers.setObject(observer, static_cast<intptr_t>(tag));
    } else if (observers.count() > 0) {
        observers.removeObjectForKey(static_cast<intptr_t>(tag));
    }
}

void removeObserversOf(gx::GxDictionary& observers, gx::GxObject* target) {
    // Matching tags are collected first and removed after the walk, so the dictionary is not
    // changed while its elements are being visited.
    std::vector<intptr_t> tags;
    for (gx::GxDictElement* element = observers.getFirstElement(); element != nullptr; element = element->getNext()) {
        if (static_cast<LVTouchObserver*>(element->getObject())->target() == target) {
            tags.push_back(element->getIntKey());
        }
    }
    for (intptr_t tag : tags) {
        observers.removeObjectForKey(tag);
    }
}

}  // namespace

LVTouchMgr* LVTouchMgr::sharedInstance() {
    static LVTouchMgr* instance = new LVTouchMgr();
    return instance;
}

void LVTouchMgr::registerTouchObserversForTag(int tag, LVTouchObserver* began, LVTouchObserver* moved,
                                              LVTouchObserver* ended) {
    storeObserver(beganObservers_, tag, began);
    storeObserver(movedObservers_, tag, moved);
    storeObserver(endedObservers_, tag, ended);
}

// Unswallowing a tag that was never swallowed leaves the set as it was.
void LVTouchMgr::setSwallowTouchForTag(int tag, bool swallow) {
    if (swallow) {
        swallowedTags_.insert(tag);
    } else {
        swallowedTags_.erase(tag);
    }
}

// A later call overwrites the earlier priority.
void LVTouchMgr::setPriorityForTag(int tag, int priority) {
    priorities_[tag] = priority;
}

LVTouchObserver* LVTouchMgr::beganObserverForTag(int tag) const {
    return observerIn(beganObservers_, tag);
}

LVTouchObserver* LVTouchMgr::movedObserverForTag(int tag) const {
    return observerIn(movedObservers_, tag);
}

LVTouchObserver* LVTouchMgr::endedObserverForTag(int tag) const {
    return observerIn(endedObservers_, tag);
}

bool LVTouchMgr::shouldSwallowTouchForTag(int tag) const {
    return swallowedTags_.count(tag) > 0;
}

int LVTouchMgr::priorityForTag(int tag) const {
    const auto found = priorities_.find(tag);
    return found != priorities_.end() ? found->second : 0;
}

// Each table is searched on its own: a tag whose began observer belongs to another target keeps it
// even when its moved or ended one is dropped.
void LVTouchMgr::removeTouchObserversForTarget(gx::GxObject* target) {
    removeObserversOf(beganObservers_, target);
    removeObserversOf(movedObservers_, target);
    removeObserversOf(endedObservers_, target);
}

LVCuttingEngineMgr* LVCuttingEngineMgr::sharedInstance() {
    static LVCuttingEngineMgr* instance = new LVCuttingEngineMgr();
    return instance;
}

// Keyed by unique name, so a second cut sprite with the same name takes the first one's slot.
void LVCuttingEngineMgr::addCutSprite(LVSprite* sprite) {
    if (sprite != nullptr) {
        sprites_.setObject(sprite, sprite->uniqueName());
    }
}

void LVCuttingEngineMgr::destroyAllPreviouslyCutSprites() {
    // Removal may reach back into the registry; work from a list of its own.
    gx::GxArray sprites;
    for (gx::GxDictElement* element = sprites_.getFirstElement(); element != nullptr; element = element->getNext()) {
        sprites.addObject(element->getObject());
    }
    // The registry is emptied before any sprite removes itself, so lookups made during the
    // removals find none of them.
    sprites_.removeAllObjects();
    for (gx::GxObject* sprite : sprites) {
        // While the world steps, each removal waits in the level settings instead of happening
        // here.
        static_cast<LVSprite*>(sprite)->removeSelf();
    }
}
