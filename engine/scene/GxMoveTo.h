#pragma once

#include "engine/scene/GxMoveBy.h"

namespace gx {

// Moves its target to an end position; the delta is measured from where the target is at the start.
// Its reverse is a move-by of minus the delta of the last start.
class GxMoveTo : public GxMoveBy {
public:
    static GxMoveTo* create(float duration, const GxPoint& endPosition);
    bool initWithDuration(float duration, const GxPoint& endPosition);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;

private:
    GxPoint endPosition_;
};

}  // namespace gx
