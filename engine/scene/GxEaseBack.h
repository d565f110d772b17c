#pragma once

#include "engine/scene/GxActionEase.h"

namespace gx {

// Eases that first move a little the wrong way (or overshoot at the end), then settle.
class GxEaseBackIn : public GxActionEase {
public:
    static GxEaseBackIn* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseBackOut : public GxActionEase {
public:
    static GxEaseBackOut* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseBackInOut : public GxActionEase {
public:
    static GxEaseBackInOut* create(GxActionInterval* inner);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
