#pragma once

#include <vector>

struct b2Vec2;

namespace lvpolygon {

// Box2D stops the program on a polygon outside 3 to 8 vertices, without area (all points welded
// together or on one line) or with an area that overflows; level documents may hold any of them, so every
// polygon is checked first, its vertices within Box2D's reach.
bool isBuildable(const std::vector<b2Vec2>& vertices);

}  // namespace lvpolygon
