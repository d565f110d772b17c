#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Scales its target to end factors, from the factors it has at the start.
class GxScaleTo : public GxActionInterval {
public:
    static GxScaleTo* create(float duration, float scale);
    static GxScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;

private:
    float startScaleX_ = 0.0f;
    float startScaleY_ = 0.0f;
    float endScaleX_ = 0.0f;
    float endScaleY_ = 0.0f;
    float deltaX_ = 0.0f;
    float deltaY_ = 0.0f;
};

}  // namespace gx
