#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Waits for its duration and changes nothing; the gap between the steps of a sequence.
class GxDelayTime : public GxActionInterval {
public:
    static GxDelayTime* create(float duration);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
