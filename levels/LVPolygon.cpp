#include "levels/LVPolygon.h"

#include "levels/LVPhysicsLimits.h"

#include <box2d/box2d.h>

#include <cmath>

namespace lvpolygon {

namespace {

// Twice the smallest triangle area Box2D's centroid accepts, with room for its rounding.
constexpr float kMinimumDoubleArea = 1e-5f;

}  // namespace

bool isBuildable(const std::vector<b2Vec2>& vertices) {
    const size_t count = vertices.size();
    if (count < 3 || count > b2_maxPolygonVertices) {
        return false;
    }
    // Box2D welds vertices closer than half its slop before it builds the hull.
    const float weldDistanceSquared = 0.25f * b2_linearSlop * b2_linearSlop;
    std::vector<b2Vec2> welded;
    for (const b2Vec2& vertex : vertices) {
        if (!lvlimits::isWithinReach(vertex)) {
            return false;
        }
        bool unique = true;
        for (const b2Vec2& kept : welded) {
            unique = unique && b2DistanceSquared(kept, vertex) >= weldDistanceSquared;
        }
        if (unique) {
            welded.push_back(vertex);
        }
    }
    for (size_t first = 0; first < welded.size(); ++first) {
        for (size_t second = first + 1; second < welded.size(); ++second) {
            for (size_t third = second + 1; third < welded.size(); ++third) {
                const b2Vec2 side = welded[second] - welded[first];
                const b2Vec2 other = welded[third] - welded[first];
                if (std::fabs(b2Cross(side, other)) > kMinimumDoubleArea) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace lvpolygon
