/*
 * Implements point, size and rectangle value arithmetic: cross-assignment between points and
 * sizes, equality within a fixed tolerance, edge-inclusive rectangle tests, and vector helpers
 * that build on gxpLength.
 */
#include "engine/core/GxGeometry.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace gx {

namespace {
// The tolerance is absolute, not relative, so above about 1 it acts as exact equality: 1000.0f and
// the next float, about 1000.00006f, differ by roughly 6e-5 and compare unequal.
bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) < FLT_EPSILON;
}
}  // namespace

GxPoint& GxPoint::operator=(const GxSize& size) {
    x = size.width;
    y = size.height;
    return *this;
}

bool GxPoint::equals(const GxPoint& other) const {
    return nearlyEqual(x, other.x) && nearlyEqual(y, other.y);
}

GxSize& GxSize::operator=(const GxPoint& point) {
    width = point.x;
    height = point.y;
    return *this;
}

void GxSize::setSize(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
}

bool GxSize::equals(const GxSize& other) const {
    return nearlyEqual(width, other.width) && nearlyEqual(height, other.height);
}

void GxRect::setRect(float x, float y, float width, float height) {
    origin = GxPoint(x, y);
    size = GxSize(width, height);
}

bool GxRect::equals(const GxRect& other) const {
    return origin.equals(other.origin) && size.equals(other.size);
}

bool GxRect::containsPoint(const GxPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

// Tests whether the rectangles are separated on either axis, using strict comparisons: (0,0,10,10)
// and (10,0,5,5) give maxX 10 < minX 10 as false, so they intersect.
bool GxRect::intersectsRect(const GxRect& other) const {
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

float gxpLength(const GxPoint& vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

float gxpDistance(const GxPoint& a, const GxPoint& b) {
    return gxpLength(a - b);
}

GxPoint gxpNormalize(const GxPoint& vector) {
    const float length = gxpLength(vector);
    // Only an exact zero length takes the fallback; a tiny nonzero length still divides and can
    // give very large components.
    if (length == 0.0f) {
        return GxPoint(1.0f, 0.0f);
    }
    return vector / length;
}

float gxpToAngle(const GxPoint& vector) {
    return std::atan2(vector.y, vector.x);
}

float clampf(float value, float minInclusive, float maxInclusive) {
    // Example: clampf(5, 10, 0) becomes the range [0, 10] and returns 5.
    if (minInclusive > maxInclusive) {
        std::swap(minInclusive, maxInclusive);
    }
    if (value < minInclusive) {
        return minInclusive;
    }
    // A NaN value fails both comparisons and comes back as maxInclusive.
    return value < maxInclusive ? value : maxInclusive;
}

}  // namespace gx
