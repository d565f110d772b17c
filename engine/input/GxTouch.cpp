#include "engine/input/GxTouch.h"

#include "engine/scene/GxDirector.h"

namespace gx {

void GxTouch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previousPoint_ = point_;
    point_ = GxPoint(x, y);
    if (!startPointCaptured_) {
        startPoint_ = point_;
        startPointCaptured_ = true;
    }
}

GxPoint GxTouch::getLocation() const {
    return GxDirector::sharedDirector()->convertToGL(point_);
}

}  // namespace gx
