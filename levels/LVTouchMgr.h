#pragma once

#include "engine/core/GxDictionary.h"
#include "levels/LVTouchInfo.h"

#include <map>
#include <set>

class LVSprite;

// Per object tag, the observers that want touches on level objects, whether those touches are
// swallowed, and their priority.
class LVTouchMgr {
public:
    static LVTouchMgr* sharedInstance();

    // Each of the three may be null; a tag without a began observer gets no touches.
    void registerTouchObserversForTag(int tag, LVTouchObserver* began, LVTouchObserver* moved,
                                      LVTouchObserver* ended);
    void setSwallowTouchForTag(int tag, bool swallow);
    void setPriorityForTag(int tag, int priority);

    LVTouchObserver* beganObserverForTag(int tag) const;
    LVTouchObserver* movedObserverForTag(int tag) const;
    LVTouchObserver* endedObserverForTag(int tag) const;
    bool shouldSwallowTouchForTag(int tag) const;
    // 0 when none is stored.
    int priorityForTag(int tag) const;
    void removeTouchObserversForTarget(gx::GxObject* target);

private:
    LVTouchMgr() = default;

    gx::GxDictionary beganObservers_;
    gx::GxDictionary movedObservers_;
    gx::GxDictionary endedObservers_;
    std::set<int> swallowedTags_;
    std::map<int, int> priorities_;
};

// Sprites made by cutting level sprites apart, by name, until the level is torn down.
class LVCuttingEngineMgr {
public:
    static LVCuttingEngineMgr* sharedInstance();

    void addCutSprite(LVSprite* sprite);
    // Each cut sprite removes itself; then none is kept.
    void destroyAllPreviouslyCutSprites();
    gx::GxDictionary* cutSprites() { return &sprites_; }

private:
    LVCuttingEngineMgr() = default;

    gx::GxDictionary sprites_;
};
