#pragma once

#include "engine/scene/GxFiniteTimeAction.h"

namespace gx {

// An action that completes in its first step: duration 0, done at once, update(1) on that step.
class GxActionInstant : public GxFiniteTimeAction {
public:
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    bool isDone() override;
    void step(float delta) override;
    // An autoreleased copy of this action.
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
