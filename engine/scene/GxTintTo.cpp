/*
 * Tints a target from the colour it had at start to toColor_, interpolating each byte channel with
 * progress. Both start and update act only when dynamic_cast finds the colour protocol on the
 * target. Otherwise the action runs with no visible effect and fromColor_ keeps its previous
 * value.
 */
#include "engine/scene/GxTintTo.h"

#include "engine/scene/GxColorByte.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxRGBAProtocol.h"

namespace gx {

GxTintTo* GxTintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new GxTintTo();
    action->initWithDuration(duration, red, green, blue);
    action->autorelease();
    return action;
}

bool GxTintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    GxActionInterval::initWithDuration(duration);
    toColor_ = gxColor3B{red, green, blue};
    return true;
}

GxObject* GxTintTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxTintTo>(zone, ownZone);
    GxActionInterval::copyWithZone(zone);
    // The copy gets only the end colour; its start colour is read when it starts.
    copy->initWithDuration(getDuration(), toColor_.r, toColor_.g, toColor_.b);
    return copy;
}

void GxTintTo::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(target)) {
        // Captured at each start, so a repeated run tints from the colour the target has at that
        // moment.
        fromColor_ = coloured->getColor();
    }
}

void GxTintTo::update(float progress) {
    if (auto* coloured = dynamic_cast<GxRGBAProtocol*>(getTarget())) {
        coloured->setColor(gxColor3B{interpolateColorByte(fromColor_.r, toColor_.r, progress),
                                     interpolateColorByte(fromColor_.g, toColor_.g, progress),
                                     interpolateColorByte(fromColor_.b, toColor_.b, progress)});
    }
}

}  // namespace gx
