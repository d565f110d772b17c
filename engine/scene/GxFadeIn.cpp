/*
 * Drives a coloured target's opacity up in step with the action's progress: at progress 0.5 the
 * value handed to colorByteFromProgress is 127.5. Each update skips a target that is not a
 * GxRGBAProtocol. Its reverse is a GxFadeOut of the same duration.
 */
#include "engine/scene/GxFadeIn.h"

#include "engine/scene/GxColorByte.h"
#include "engine/scene/GxFadeOut.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

GxFadeIn* GxFadeIn::create(float duration) {
    auto* action = new GxFadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

GxObject* GxFadeIn::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxFadeIn>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    return copy;
}

void GxFadeIn::update(float progress) {
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(getTarget())) {
        coloured->setOpacity(colorByteFromProgress(255.0f * progress));
    }
}

GxFiniteTimeAction* GxFadeIn::reverse() {
    return GxFadeOut::create(getDuration());
}

}  // namespace gx
