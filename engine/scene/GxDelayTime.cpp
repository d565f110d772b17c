/*
 * Does nothing for its duration: update ignores the progress, so only the inherited duration
 * matters. Reversing gives a new delay of the same length.
 */
#include "engine/scene/GxDelayTime.h"

namespace gx {

GxDelayTime* GxDelayTime::create(float duration) {
    auto* action = new GxDelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// The copy goes through the shared zone target, so the interval base copies the duration into the
// same object.
GxObject* GxDelayTime::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxDelayTime>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    return copy;
}

void GxDelayTime::update(float) {}

GxFiniteTimeAction* GxDelayTime::reverse() {
    return GxDelayTime::create(getDuration());
}

}  // namespace gx
