/*
 * Default action behaviour: done at once, step and update do nothing, and a start records the node
 * as both the current and the original target.
 */
#include "engine/scene/GxAction.h"

namespace gx {

GxAction::GxAction() = default;

GxAction::~GxAction() = default;

GxObject* GxAction::copyWithZone(GxZone* zone) {
    GxAction* copy = nullptr;
    // When a zone carries an object, that object becomes the copy and only its tag is set here.
    if (zone != nullptr && zone->copyObject != nullptr) {
        copy = static_cast<GxAction*>(zone->copyObject);
    } else {
        copy = new GxAction();
    }
    copy->setTag(tag_);
    return copy;
}

void GxAction::update(float) {}

bool GxAction::isDone() { return true; }

void GxAction::startWithTarget(GxNode* target) {
    originalTarget_ = target;
    target_ = target;
}

void GxAction::stop() { target_ = nullptr; }

void GxAction::step(float) {}

}  // namespace gx
