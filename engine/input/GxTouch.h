#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

namespace gx {

// Turns a point of the view (design points, top-left origin) into the scene's coordinates. The
// director installs it: the input layer sits below the director and cannot call it.
using GxTouchLocationConverter = GxPoint (*)(const GxPoint& pointInView);

// One finger on the screen. Points are design points with the origin at the top left (view
// coordinates).
class GxTouch : public GxObject {
public:
    GxTouch() = default;

    // Slot of the GL view that tracks this finger.
    int getID() const { return id_; }
    // The current point becomes the previous one; the first point ever given is kept as the start.
    void setTouchInfo(int id, float x, float y);

    GxPoint getLocationInView() const { return point_; }
    GxPoint getPreviousLocationInView() const { return previousPoint_; }
    GxPoint getStartLocationInView() const { return startPoint_; }
    // The current point in the scene's coordinates (origin bottom left), converted by the director;
    // the view point itself while no director has installed its conversion.
    GxPoint getLocation() const;

    // Null (the default) leaves points as they are.
    static void setLocationConverter(GxTouchLocationConverter converter);

private:
    int id_ = 0;
    bool startPointCaptured_ = false;
    GxPoint startPoint_;
    GxPoint point_;
    GxPoint previousPoint_;
};

}  // namespace gx
