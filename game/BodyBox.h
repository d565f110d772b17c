#pragma once

#include <box2d/b2_collision.h>

class b2Body;
class b2Fixture;
class GameSpriteBase;

namespace oruk {

// A box that any union replaces: lower above upper.
b2AABB emptyBox();
bool isEmptyBox(const b2AABB& box);
// Widens the box to hold the other one.
void aabbUnion(b2AABB& box, const b2AABB& other);
// The boxes, in metres, of a fixture's shape where its body stands now; null and sensor fixtures add nothing.
void fixtureBox(b2AABB& box, const b2Fixture* fixture);
void bodyBox(b2AABB& box, const b2Body* body);
void spriteBox(b2AABB& box, GameSpriteBase* sprite);
// Widens the box about its centre to sx times its width and makes it sy times as tall, keeping its
// lower edge.
void aabbScale(b2AABB& box, float sx, float sy);

}  // namespace oruk
