#pragma once

#include <box2d/b2_collision.h>

class b2Body;
class b2Fixture;
class GameSpriteBase;

namespace oruk {

// Axis-aligned boxes in metres. Each accumulates into `box`: the first box given (`empty` true)
// replaces it, later ones widen it. Null and sensor fixtures add nothing; the result tells whether
// anything was added.
bool aabbUnion(b2AABB& box, const b2AABB& other, bool& empty);
bool fixtureBox(b2AABB& box, const b2Fixture* fixture, bool& empty);
bool bodyBox(b2AABB& box, const b2Body* body, bool& empty);
bool spriteBox(b2AABB& box, GameSpriteBase* sprite, bool& empty);

// Widens the box about its centre to sx times its width and makes it sy times as tall, keeping its
// lower edge.
void aabbScale(b2AABB& box, float sx, float sy);

}  // namespace oruk
