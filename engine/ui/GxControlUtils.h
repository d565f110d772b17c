#pragma once

#include "engine/core/GxGeometry.h"

namespace gx::extension {

class GxControlUtils {
public:
    // The smallest rectangle holding both; an all-zero rectangle counts as the point (0, 0).
    static GxRect GxRectUnion(const GxRect& a, const GxRect& b);
};

}  // namespace gx::extension
