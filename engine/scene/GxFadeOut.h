#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Lowers a coloured target's opacity from 255 to 0; targets without colour are left alone.
class GxFadeOut : public GxActionInterval {
public:
    static GxFadeOut* create(float duration);

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
