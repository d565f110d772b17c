/*
 * Computes the bounding rectangle of two rectangles from their edges; for example, (0,0,10,10) and
 * (5,5,10,10) give (0,0,15,15).
 */
#include "engine/ui/GxControlUtils.h"

#include <algorithm>

namespace gx::extension {

GxRect GxControlUtils::GxRectUnion(const GxRect& a, const GxRect& b) {
    const float x1 = std::min(a.getMinX(), b.getMinX());
    const float y1 = std::min(a.getMinY(), b.getMinY());
    const float x2 = std::max(a.getMaxX(), b.getMaxX());
    const float y2 = std::max(a.getMaxY(), b.getMaxY());
    return GxRect(x1, y1, x2 - x1, y2 - y1);
}

}  // namespace gx::extension
