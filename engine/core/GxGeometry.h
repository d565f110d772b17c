#pragma once

namespace gx {

class GxSize;

class GxPoint {
public:
    constexpr GxPoint() : x(0), y(0) {}
    constexpr GxPoint(float x, float y) : x(x), y(y) {}
    GxPoint(const GxPoint& other) = default;
    explicit GxPoint(const GxSize& size);
    GxPoint& operator=(const GxPoint& other) = default;
    GxPoint& operator=(const GxSize& size);

    GxPoint operator+(const GxPoint& right) const { return GxPoint(x + right.x, y + right.y); }
    GxPoint operator-(const GxPoint& right) const { return GxPoint(x - right.x, y - right.y); }
    GxPoint operator*(float scale) const { return GxPoint(x * scale, y * scale); }
    // No zero test: a zero divisor gives non-finite components.
    GxPoint operator/(float divisor) const { return GxPoint(x / divisor, y / divisor); }
    // Both components differ by less than FLT_EPSILON.
    bool equals(const GxPoint& other) const;

    float x;
    float y;
};

class GxSize {
public:
    constexpr GxSize() : width(0), height(0) {}
    constexpr GxSize(float width, float height) : width(width), height(height) {}
    GxSize(const GxSize& other) = default;
    explicit GxSize(const GxPoint& point) : width(point.x), height(point.y) {}
    GxSize& operator=(const GxSize& other) = default;
    GxSize& operator=(const GxPoint& point);

    void setSize(float newWidth, float newHeight);
    GxSize operator*(float scale) const { return GxSize(width * scale, height * scale); }
    bool equals(const GxSize& other) const;

    float width;
    float height;
};

// Width and height are kept as given: nothing normalises a negative size.
class GxRect {
public:
    constexpr GxRect() = default;
    constexpr GxRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    GxRect(const GxRect& other) = default;
    GxRect& operator=(const GxRect& other) = default;

    void setRect(float x, float y, float width, float height);
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const GxRect& other) const;
    // Inclusive on all four edges; a NaN coordinate is outside.
    bool containsPoint(const GxPoint& point) const;
    // Rectangles that only touch along an edge or at a corner intersect.
    bool intersectsRect(const GxRect& other) const;

    GxPoint origin;
    GxSize size;
};

inline GxPoint::GxPoint(const GxSize& size) : x(size.width), y(size.height) {}

constexpr GxPoint GxPointZero{};
constexpr GxSize GxSizeZero{};
constexpr GxRect GxRectZero{};

float gxpLength(const GxPoint& vector);
float gxpDistance(const GxPoint& a, const GxPoint& b);
// A zero-length vector normalises to (1, 0).
GxPoint gxpNormalize(const GxPoint& vector);
// Radians, from the positive x axis.
float gxpToAngle(const GxPoint& vector);
// Swaps the bounds first when min > max.
float clampf(float value, float minInclusive, float maxInclusive);

}  // namespace gx
