/*
 * Builds world-space boxes around the non-sensor fixtures of a body or sprite by repeated union,
 * starting from emptyBox. isEmptyBox tells whether any union happened. aabbScale then resizes the
 * result: it scales the width about the centre and the height upward from the lower edge.
 */
#include "game/BodyBox.h"

#include "game/GameSpriteBase.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace oruk {

b2AABB emptyBox() {
    b2AABB box;
    // With lower at +max and upper at -max, b2Min and b2Max take any real box's bounds. A first
    // union with {(1,2),(3,4)} therefore gives exactly {(1,2),(3,4)}.
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    return box;
}

bool isEmptyBox(const b2AABB& box) {
    return box.lowerBound.x > box.upperBound.x || box.lowerBound.y > box.upperBound.y;
}

void aabbUnion(b2AABB& box, const b2AABB& other) {
    box.lowerBound = b2Min(box.lowerBound, other.lowerBound);
    box.upperBound = b2Max(box.upperBound, other.upperBound);
}

void fixtureBox(b2AABB& box, const b2Fixture* fixture) {
    if (fixture == nullptr || fixture->IsSensor()) {
        return;
    }
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    // A shape may have several children, such as the segments of a chain, and each adds its own
    // box.
    for (int child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB childBox;
        shape->ComputeAABB(&childBox, transform, child);
        aabbUnion(box, childBox);
    }
}

void bodyBox(b2AABB& box, const b2Body* body) {
    if (body == nullptr) {
        return;
    }
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        fixtureBox(box, fixture);
    }
}

void spriteBox(b2AABB& box, GameSpriteBase* sprite) {
    if (sprite != nullptr) {
        bodyBox(box, sprite->getBody());
    }
}

void aabbScale(b2AABB& box, float sx, float sy) {
    const b2Vec2 centre = box.GetCenter();
    const b2Vec2 half = box.GetExtents();
    box.lowerBound.x = centre.x - half.x * sx;
    box.upperBound.x = centre.x + half.x * sx;
    // lowerBound.y is left as it is. Example: x 0..4, y 0..2 with sx 0.5 and sy 2 has centre (2,1)
    // and half (2,1), so it becomes x 1..3, y 0..4.
    box.upperBound.y = box.lowerBound.y + 2.0f * half.y * sy;
}

}  // namespace oruk
