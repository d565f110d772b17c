/*
 * Holds the numbers a document gives Box2D within what Box2D can compute. It checks that
 * coordinates lie within reach, checks that a shape's centre of mass is not so far from the body's
 * origin that the shape's own inertia rounds away, and clamps values, writing one log line for any
 * value it changes. held sends a single value through heldParts, and quantity, magnitude and
 * holdMaterial call held with fixed ranges. The two spread helpers serve keepsItsInertia only.
 */
#include "levels/LVPhysicsLimits.h"

#include "engine/core/GxLog.h"
#include "platform/linux/Excerpt.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace lvlimits {

namespace {

// The centre is in the shape's own coordinates, which are the body's, so its distance from zero is
// its distance from the body's origin.
struct SpreadOfMass {
    double centreX = 0.0;
    double centreY = 0.0;
    // The square of the radius of gyration about the centre of mass.
    double squaredRadius = 0.0;
};

// Summed over a fan of triangles from the first vertex, as Box2D sums it, but in doubles.
SpreadOfMass polygonSpread(const b2PolygonShape& polygon) {
    // Each vertex is taken relative to the first vertex, so a polygon far from the origin still
    // sums small products.
    const b2Vec2 origin = polygon.m_vertices[0];
    double area = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    double inertia = 0.0;
    // A polygon of n vertices gives n - 2 triangles, and fewer than three vertices give none,
    // which leaves the area at zero.
    for (int index = 1; index + 1 < polygon.m_count; ++index) {
        const double x1 = polygon.m_vertices[index].x - origin.x;
        const double y1 = polygon.m_vertices[index].y - origin.y;
        const double x2 = polygon.m_vertices[index + 1].x - origin.x;
        const double y2 = polygon.m_vertices[index + 1].y - origin.y;
        const double cross = x1 * y2 - y1 * x2;
        area += 0.5 * cross;
        sumX += cross * (x1 + x2) / 6.0;
        sumY += cross * (y1 + y2) / 6.0;
        // Adds each triangle's second moment about the first vertex, per unit density. For the
        // unit square (0,0),(1,0),(1,1),(0,1) this totals 2/3 over an area of 1, with the centre
        // at (0.5, 0.5).
        inertia += cross / 12.0 * (x1 * x1 + x1 * x2 + x2 * x2 + y1 * y1 + y1 * y2 + y2 * y2);
    }
    SpreadOfMass spread;
    // Zero, negative (clockwise) and NaN areas all return the zeroed spread, which keepsItsInertia
    // accepts.
    if (!(area > 0.0)) {
        return spread;
    }
    const double localX = sumX / area;
    const double localY = sumY / area;
    spread.centreX = origin.x + localX;
    spread.centreY = origin.y + localY;
    // The parallel-axis theorem moves the moment from the first vertex to the centroid. For the
    // unit square this gives 2/3 - 0.5 = 1/6, which is (1 + 1) / 12.
    spread.squaredRadius = inertia / area - (localX * localX + localY * localY);
    return spread;
}

// A solid disc's moment about its centre is m·r²/2, so the squared radius of gyration is r²/2.
SpreadOfMass circleSpread(const b2CircleShape& circle) {
    const double radius = circle.m_radius;
    return {circle.m_p.x, circle.m_p.y, 0.5 * radius * radius};
}

}  // namespace

// fabs of NaN fails every comparison, so NaN is out of reach, and so is either infinity.
bool isWithinReach(float metres) {
    return std::fabs(metres) <= kFarthestMetres;
}

bool isWithinReach(const b2Vec2& point) {
    return isWithinReach(point.x) && isWithinReach(point.y);
}

// Shapes other than polygons and circles (edges, chains) have no mass and are accepted.
bool keepsItsInertia(const b2Shape& shape) {
    SpreadOfMass spread;
    if (shape.GetType() == b2Shape::e_polygon) {
        spread = polygonSpread(static_cast<const b2PolygonShape&>(shape));
    } else if (shape.GetType() == b2Shape::e_circle) {
        spread = circleSpread(static_cast<const b2CircleShape&>(shape));
    } else {
        return true;
    }
    if (!(spread.squaredRadius > 0.0)) {
        return true;
    }
    const double farthest = static_cast<double>(kFarthestInRadiiOfGyration) * kFarthestInRadiiOfGyration;
    // Compares squares, so no root is taken. With the limit of 100, a circle of radius 1 (squared
    // radius 0.5) passes while its centre lies within about 70.7 m of the origin, since d² must be
    // at most 5000.
    return spread.centreX * spread.centreX + spread.centreY * spread.centreY <= farthest * spread.squaredRadius;
}

float held(float value, float lowest, float highest, float fallback, const std::string& owner, const char* key) {
    return heldParts({value}, lowest, highest, fallback, owner, key).front();
}

std::vector<float> heldParts(const std::vector<float>& parts, float lowest, float highest, float fallback,
                             const std::string& owner, const char* key) {
    std::vector<float> kept;
    std::ostringstream written;
    std::ostringstream used;
    bool changed = false;
    for (const float part : parts) {
        // clamp also holds ±infinity to the bounds; only NaN takes the fallback.
        kept.push_back(std::isnan(part) ? fallback : std::clamp(part, lowest, highest));
        // NaN equals nothing, so a NaN part always counts as changed.
        changed = changed || !(kept.back() == part);
        // The separator is added only from the second part on. For {300, 10, -5} held in [0, 255],
        // the log shows "300 10 -5" as written and "255 10 0" as used.
        const char* separator = kept.size() > 1 ? " " : "";
        written << separator << part;
        used << separator << kept.back();
    }
    if (changed) {
        gx::GxLog("%s: %s %s is beyond what the game can hold [%g, %g]; %s is used.",
                  gx::platform::excerpt(owner).c_str(), key, written.str().c_str(), lowest, highest,
                  used.str().c_str());
    }
    return kept;
}

float quantity(float value, const std::string& owner, const char* key) {
    return held(value, -kLargestQuantity, kLargestQuantity, 0.0f, owner, key);
}

float magnitude(float value, const std::string& owner, const char* key) {
    return held(value, 0.0f, kLargestQuantity, 0.0f, owner, key);
}

// Each of the three is clamped to [0, kLargestQuantity] and logged under its own key.
void holdMaterial(b2FixtureDef* definition, const std::string& owner) {
    definition->density = magnitude(definition->density, owner, "Density");
    definition->friction = magnitude(definition->friction, owner, "Friction");
    definition->restitution = magnitude(definition->restitution, owner, "Restitution");
}

}  // namespace lvlimits
