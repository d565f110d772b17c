/*
 * Instant actions are always done, and their one step applies the final state through update(1).
 * The reverse is an autoreleased copy of the action itself.
 */
#include "engine/scene/GxActionInstant.h"

namespace gx {

GxObject* GxActionInstant::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxActionInstant>(zone, ownZone);
    GxFiniteTimeAction::copyWithZone(zone);
    return copy;
}

void GxActionInstant::update(float) {}

bool GxActionInstant::isDone() {
    return true;
}

void GxActionInstant::step(float) {
    update(1.0f);
}

GxFiniteTimeAction* GxActionInstant::reverse() {
    return static_cast<GxFiniteTimeAction*>(copy()->autorelease());
}

}  // namespace gx
