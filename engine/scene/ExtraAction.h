#pragma once

#include "engine/scene/GxFiniteTimeAction.h"

namespace gx {

// The do-nothing partner that pairs a single action into a sequence; done at once, duration 0.
class ExtraAction : public GxFiniteTimeAction {
public:
    static ExtraAction* create();

    // Always a new ExtraAction: it has no fields, so a zone's object is not used.
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    void step(float delta) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
