/*
 * A no-op finite-time action: step and update do nothing, and its reverse is another new,
 * autoreleased ExtraAction.
 */
#include "engine/scene/ExtraAction.h"

namespace gx {

ExtraAction* ExtraAction::create() {
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

GxObject* ExtraAction::copyWithZone(GxZone*) {
    return new ExtraAction();
}

void ExtraAction::update(float) {}

void ExtraAction::step(float) {}

GxFiniteTimeAction* ExtraAction::reverse() {
    return ExtraAction::create();
}

}  // namespace gx
