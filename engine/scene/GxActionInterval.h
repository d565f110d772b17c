#pragma once

#include "engine/scene/GxFiniteTimeAction.h"

namespace gx {

// An action that runs over its duration: each step turns the time elapsed since the start into a
// progress between 0 and 1 and hands it to update. The frame of the start does not count.
class GxActionInterval : public GxFiniteTimeAction {
public:
    // A duration of exactly 0 is stored as FLT_EPSILON so progress never divides by zero.
    bool initWithDuration(float duration);

    float getElapsed() const { return elapsed_; }

    GxObject* copyWithZone(GxZone* zone) override;
    bool isDone() override;
    void startWithTarget(GxNode* target) override;
    void step(float delta) override;
    GxFiniteTimeAction* reverse() override;

private:
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
};

}  // namespace gx
