/*
 * Builds, applies, combines and inverts 2D affine transforms stored as the six fields a, b, c, d,
 * tx and ty. Each function takes transforms by value and returns a new one, so there is no shared
 * state and the functions can be called in any order. Points and rectangles are mapped through the
 * same formula, and a rectangle is mapped by bounding its four transformed corners. The matrix
 * products in Translate, Rotate and Concat multiply the 2×2 part and carry the translation through
 * it.
 */
#include "engine/core/GxAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gx {

GxAffineTransform GxAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return GxAffineTransform{a, b, c, d, tx, ty};
}

GxAffineTransform GxAffineTransformMakeIdentity() {
    return GxAffineTransformIdentity;
}

GxPoint GxPointApplyAffineTransform(const GxPoint& point, const GxAffineTransform& t) {
    // The products are summed in double and rounded to float once, so large translations lose less
    // precision than float sums would.
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return GxPoint(static_cast<float>(x), static_cast<float>(y));
}

GxRect GxRectApplyAffineTransform(const GxRect& rect, const GxAffineTransform& t) {
    // All four corners are mapped because a rotation or shear can make any corner the extreme one.
    // For example, a 90° rotation (a=0, b=1, c=-1, d=0) sends the rectangle (0,0,2,1) to the
    // corners (0,0), (0,2), (-1,0) and (-1,2), which gives the bounds (-1,0,1,2).
    const GxPoint corners[4] = {
        GxPointApplyAffineTransform(GxPoint(rect.getMinX(), rect.getMinY()), t),
        GxPointApplyAffineTransform(GxPoint(rect.getMaxX(), rect.getMinY()), t),
        GxPointApplyAffineTransform(GxPoint(rect.getMinX(), rect.getMaxY()), t),
        GxPointApplyAffineTransform(GxPoint(rect.getMaxX(), rect.getMaxY()), t),
    };
    // The bounds start at the first corner rather than at ±infinity, so the loop only has to widen
    // them.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const GxPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return GxRect(minX, minY, maxX - minX, maxY - minY);
}

GxAffineTransform GxAffineTransformTranslate(const GxAffineTransform& t, float x, float y) {
    // The new translation is t applied to (x, y). With t = identity and (3, 4), tx becomes 3 and
    // ty becomes 4. With a scale of 2, they become 6 and 8.
    return GxAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y);
}

GxAffineTransform GxAffineTransformRotate(const GxAffineTransform& t, float angle) {
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    // Right-multiplies t by a rotation matrix, so points are rotated first and then mapped by t.
    // The translation is left as it is. The angle is in radians, as std::sin expects.
    return GxAffineTransformMake(t.a * cosine + t.c * sine, t.b * cosine + t.d * sine, t.c * cosine - t.a * sine,
                                 t.d * cosine - t.b * sine, t.tx, t.ty);
}

GxAffineTransform GxAffineTransformConcat(const GxAffineTransform& t1, const GxAffineTransform& t2) {
    // Row-vector product t1 × t2: a point goes through t1 and then through t2, and t1's
    // translation is itself mapped by t2's linear part before t2's translation is added.
    return GxAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
                                 t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                 t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

GxAffineTransform GxAffineTransformInvert(const GxAffineTransform& t) {
    // Despite its name, the variable holds the reciprocal of ad − bc. For {2,0,0,2,4,6} it is
    // 0.25, and the inverse is {0.5,0,0,0.5,-2,-3}, which sends (8,10) back to (2,2).
    const float determinant = 1.0f / (t.a * t.d - t.b * t.c);
    return GxAffineTransformMake(determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
                                 determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty));
}

}  // namespace gx
