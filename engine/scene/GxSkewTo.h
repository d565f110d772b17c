#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Skews its target to end angles (degrees) along the shorter way round.
class GxSkewTo : public GxActionInterval {
public:
    static GxSkewTo* create(float duration, float skewX, float skewY);
    virtual bool initWithDuration(float duration, float skewX, float skewY);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;

private:
    using GxActionInterval::initWithDuration;

    float startSkewX_ = 0.0f;
    float startSkewY_ = 0.0f;
    float endSkewX_ = 0.0f;
    float endSkewY_ = 0.0f;
    float deltaX_ = 0.0f;
    float deltaY_ = 0.0f;
};

}  // namespace gx
