/*
 * Drives a coloured target's opacity down as progress grows: at progress 0.25 the value handed to
 * colorByteFromProgress is 255 × 0.75 = 191.25. Each update skips a target that is not a
 * GxRGBAProtocol. Its reverse is a GxFadeIn of the same duration.
 */
#include "engine/scene/GxFadeOut.h"

#include "engine/scene/GxColorByte.h"
#include "engine/scene/GxFadeIn.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

GxFadeOut* GxFadeOut::create(float duration) {
    auto* action = new GxFadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

GxObject* GxFadeOut::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxFadeOut>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    return copy;
}

void GxFadeOut::update(float progress) {
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(getTarget())) {
        coloured->setOpacity(colorByteFromProgress(255.0f * (1.0f - progress)));
    }
}

GxFiniteTimeAction* GxFadeOut::reverse() {
    return GxFadeIn::create(getDuration());
}

}  // namespace gx
