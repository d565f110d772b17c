/*
 * Accumulates world-space boxes of non-sensor fixtures, using a caller-held empty flag instead of
 * inverted bounds. The first box found is copied in and later ones are combined with it. Each
 * function reports whether it added anything, so the caller can tell an empty result apart from a
 * real box.
 */
#include "game/BodyBoxes.h"

#include "game/GameSpriteBase.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace oruk {

bool aabbUnion(b2AABB& box, const b2AABB& other, bool& empty) {
    if (empty) {
        box = other;
        empty = false;
    } else {
        box.Combine(other);
    }
    return true;
}

bool fixtureBox(b2AABB& box, const b2Fixture* fixture, bool& empty) {
    if (fixture == nullptr || fixture->IsSensor()) {
        return false;
    }
    bool added = false;
    const b2Shape* shape = fixture->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB childBox;
        shape->ComputeAABB(&childBox, fixture->GetBody()->GetTransform(), child);
        // added takes the last child's result, which is always true. Only a shape with no children
        // leaves it false.
        added = aabbUnion(box, childBox, empty);
    }
    return added;
}

bool bodyBox(b2AABB& box, const b2Body* body, bool& empty) {
    if (body == nullptr) {
        return false;
    }
    bool added = false;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // fixtureBox is called before added is tested, so every fixture is visited. In the reverse
        // order, the || would skip every fixture after the first hit.
        added = fixtureBox(box, fixture, empty) || added;
    }
    return added;
}

bool spriteBox(b2AABB& box, GameSpriteBase* sprite, bool& empty) {
    return sprite != nullptr && bodyBox(box, sprite->getBody(), empty);
}

void aabbScale(b2AABB& box, float sx, float sy) {
    const b2Vec2 centre = box.GetCenter();
    const b2Vec2 half = box.GetExtents();
    const float height = 2.0f * half.y;
    box.lowerBound.x = centre.x - half.x * sx;
    box.upperBound.x = centre.x + half.x * sx;
    box.upperBound.y = box.lowerBound.y + height * sy;
}

}  // namespace oruk
