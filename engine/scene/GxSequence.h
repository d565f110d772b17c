#pragma once

#include "engine/scene/GxActionInterval.h"

#include <cstdarg>

namespace gx {

class GxArray;

// Runs two actions one after the other; longer sequences are nested pairs folded from the left.
// The inner actions are only updated, never stepped: the sequence maps its own progress onto them.
class GxSequence : public GxActionInterval {
public:
    ~GxSequence() override;

    static GxSequence* createWithTwoActions(GxFiniteTimeAction* first, GxFiniteTimeAction* second);
    // Actions up to a terminating null; null when the first is null. A single action is paired
    // with an ExtraAction.
    static GxSequence* create(GxFiniteTimeAction* first, ...);
    static GxSequence* createWithVariableList(GxFiniteTimeAction* first, va_list rest);
    // Null for a null or empty array.
    static GxSequence* create(GxArray* actions);

    // Both actions are retained; false (and null from the create operations) when either is null.
    bool initWithTwoActions(GxFiniteTimeAction* first, GxFiniteTimeAction* second);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void stop() override;
    void update(float progress) override;
    // Null when either inner action has no reverse.
    GxFiniteTimeAction* reverse() override;

    GxFiniteTimeAction* getAction(int index) const { return actions_[index]; }

private:
    static constexpr int kNoneRunYet = -1;

    GxFiniteTimeAction* actions_[2] = {nullptr, nullptr};
    // Fraction of the sequence's duration taken by the first action.
    float split_ = 0.0f;
    // Index of the inner action that ran last.
    int last_ = kNoneRunYet;
};

}  // namespace gx
