#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/scene/GxActionInterval.h"

namespace gx {

// Moves its target by a delta over the duration. Moves of other actions made in the same frame add
// up with this one instead of being overwritten.
class GxMoveBy : public GxActionInterval {
public:
    static GxMoveBy* create(float duration, const GxPoint& delta);
    bool initWithDuration(float duration, const GxPoint& delta);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;

protected:
    GxPoint positionDelta_;
    GxPoint startPosition_;
    GxPoint previousPosition_;
};

}  // namespace gx
