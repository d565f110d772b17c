/*
 * Sets its target invisible when the instant action updates, skipping a null target; its reverse
 * is a new GxShow.
 */
#include "engine/scene/GxHide.h"

#include "engine/scene/GxNode.h"
#include "engine/scene/GxShow.h"

namespace gx {

GxHide* GxHide::create() {
    auto* action = new GxHide();
    action->autorelease();
    return action;
}

GxObject* GxHide::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxHide>(zone, ownZone);
    GxActionInstant::copyWithZone(zone);
    return copy;
}

void GxHide::update(float) {
    // The progress argument is ignored, so any update hides the node.
    if (GxNode* target = getTarget()) {
        target->setVisible(false);
    }
}

GxFiniteTimeAction* GxHide::reverse() {
    return GxShow::create();
}

}  // namespace gx
