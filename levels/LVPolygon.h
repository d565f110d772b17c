#pragma once

#include <vector>

struct b2Vec2;

namespace lvpolygon {

// Box2D stops the program on a polygon outside 3 to 8 vertices or without area (all points welded
// together or on one line); level documents may hold either, so every polygon is checked first.
bool isBuildable(const std::vector<b2Vec2>& vertices);

}  // namespace lvpolygon
