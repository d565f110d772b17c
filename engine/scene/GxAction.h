#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxNode;

// Base of every action. The action manager starts an action on a node, steps it once per frame,
// asks whether it is done and stops it. Neither target is retained.
class GxAction : public GxObject {
public:
    // Tag of an action that has none.
    static constexpr int32_t kInvalidTag = -1;

    GxAction();
    ~GxAction() override;

    // Copies the tag only: a copy has no target and must be started again.
    GxObject* copyWithZone(GxZone* zone) override;

    // Applies the state for a progress value, 0 at the start and 1 at the end.
    void update(float progress) override;
    virtual bool isDone();
    virtual void startWithTarget(GxNode* target);
    // Forgets the target; the original target stays so the manager can still find the action's entry.
    virtual void stop();
    // Called once per frame with the seconds since the last frame.
    virtual void step(float delta);

    GxNode* getTarget() const { return target_; }
    void setTarget(GxNode* target) { target_ = target; }
    // The node given to the last startWithTarget, kept after stop.
    GxNode* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(GxNode* originalTarget) { originalTarget_ = originalTarget; }
    int32_t getTag() const { return tag_; }
    void setTag(int32_t tag) { tag_ = tag; }

private:
    GxNode* originalTarget_ = nullptr;
    GxNode* target_ = nullptr;
    int32_t tag_ = kInvalidTag;
};

}  // namespace gx
