/*
 * Bounce eases over a common base that exposes the bare bounce shape; the three subclasses differ
 * only in where the bounces fall: at the start, at the end, or in both halves.
 */
#pragma once

#include "engine/scene/GxActionEase.h"

namespace gx {

// Eases that bounce like a dropped ball.
class GxEaseBounce : public GxActionEase {
public:
    // Static, so the shape can be read without an action: 0 gives 0, 0.5 gives 0.765625 and 1
    // gives 1.
    static float bounceTime(float time);
};

class GxEaseBounceIn : public GxEaseBounce {
public:
    static GxEaseBounceIn* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseBounceOut : public GxEaseBounce {
public:
    static GxEaseBounceOut* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseBounceInOut : public GxEaseBounce {
public:
    static GxEaseBounceInOut* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
