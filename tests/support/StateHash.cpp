/*
 * Feeds every body of a Box2D world into the caller's running hash, in the world's list order, as
 * five floats per body.
 */
#include "tests/support/StateHash.h"

#include <box2d/box2d.h>

#include <initializer_list>

namespace test_support {

void hashBodies(std::uint64_t& hash, const b2World& world) {
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        const b2Vec2& position = body->GetPosition();
        const b2Vec2& velocity = body->GetLinearVelocity();
        // The bytes fold in sequence, so bodies or values taken in another order give another
        // hash.
        for (float value : {position.x, position.y, body->GetAngle(), velocity.x, velocity.y}) {
            hashValue(hash, value);
        }
    }
}

}  // namespace test_support
