#pragma once

#include "engine/scene/GxActionInstant.h"

namespace gx {

// Makes its target visible.
class GxShow : public GxActionInstant {
public:
    static GxShow* create();

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
