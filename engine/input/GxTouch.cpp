/*
 * Tracks one finger's current, previous and start points and converts its location through one
 * converter shared by all touches.
 */
#include "engine/input/GxTouch.h"

namespace gx {

namespace {

GxTouchLocationConverter locationConverter = nullptr;

}  // namespace

void GxTouch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    // On the first call the previous point becomes the default point, since no earlier one exists.
    previousPoint_ = point_;
    point_ = GxPoint(x, y);
    if (!startPointCaptured_) {
        startPoint_ = point_;
        startPointCaptured_ = true;
    }
}

GxPoint GxTouch::getLocation() const {
    return locationConverter != nullptr ? locationConverter(point_) : point_;
}

void GxTouch::setLocationConverter(GxTouchLocationConverter converter) {
    locationConverter = converter;
}

}  // namespace gx
