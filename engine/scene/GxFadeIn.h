#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Raises a coloured target's opacity from 0 to 255; targets without colour are left alone.
class GxFadeIn : public GxActionInterval {
public:
    static GxFadeIn* create(float duration);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
