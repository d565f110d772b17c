/*
 * An instant action that makes its target visible in update, does nothing when there is no target,
 * and reverses into a hide action.
 */
#include "engine/scene/GxShow.h"

#include "engine/scene/GxHide.h"
#include "engine/scene/GxNode.h"

namespace gx {

GxShow* GxShow::create() {
    auto* action = new GxShow();
    action->autorelease();
    return action;
}

GxObject* GxShow::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxShow>(zone, ownZone);
    GxActionInstant::copyWithZone(zone);
    return copy;
}

void GxShow::update(float) {
    if (GxNode* target = getTarget()) {
        target->setVisible(true);
    }
}

GxFiniteTimeAction* GxShow::reverse() {
    return GxHide::create();
}

}  // namespace gx
