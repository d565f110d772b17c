#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxAction;
class GxNode;
struct gxActionEntry;

// Runs the actions of every node: steps each once per frame, stops and removes the finished ones.
// Actions may be added and removed at any time, also from inside a step; an action removed during its
// own step stays alive until the step returns. Targets and actions are retained while held.
class GxActionManager : public GxObject {
public:
    GxActionManager();
    ~GxActionManager() override;

    // Starts the action on the target. The paused flag applies only to a target's first action.
    // The action must not already be in the manager.
    void addAction(GxAction* action, GxNode* target, bool paused);
    void removeAllActionsFromTarget(GxNode* target);
    // Looks the action up under the node it was last started on.
    void removeAction(GxAction* action);
    // The first action of the target with the tag, or null.
    GxAction* getActionByTag(int32_t tag, GxNode* target) const;

    void pauseTarget(GxNode* target);
    void resumeTarget(GxNode* target);

    // The frame tick.
    void update(float delta) override;

private:
    gxActionEntry* findEntry(const GxNode* target) const;
    void removeActionAtIndex(uint32_t index, gxActionEntry* entry);
    void deleteEntry(gxActionEntry* entry);

    gxActionEntry* targets_ = nullptr;
    gxActionEntry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
};

}  // namespace gx
