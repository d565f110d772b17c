/*
 * Fades a coloured target from the opacity it has when the action starts to a fixed opacity.
 * startWithTarget records the starting value once, and each update interpolates from it to
 * toOpacity_ by progress. A target without colour is never read or written.
 */
#include "engine/scene/GxFadeTo.h"

#include "engine/scene/GxColorByte.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

GxFadeTo* GxFadeTo::create(float duration, uint8_t opacity) {
    auto* action = new GxFadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool GxFadeTo::initWithDuration(float duration, uint8_t opacity) {
    GxActionInterval::initWithDuration(duration);
    toOpacity_ = opacity;
    return true;
}

GxObject* GxFadeTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxFadeTo>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    // Only the duration and the target opacity are carried over; fromOpacity_ is read afresh when
    // the copy starts.
    copy->initWithDuration(getDuration(), toOpacity_);
    return copy;
}

void GxFadeTo::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(target)) {
        fromOpacity_ = coloured->getOpacity();
    }
}

void GxFadeTo::update(float progress) {
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(getTarget())) {
        coloured->setOpacity(interpolateColorByte(fromOpacity_, toOpacity_, progress));
    }
}

}  // namespace gx
