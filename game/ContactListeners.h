#pragma once

#include <box2d/b2_world_callbacks.h>

#include <set>

class b2Body;
class b2Fixture;

namespace oruk::commons::contact {

// A Box2D world takes a single contact listener: this one is installed on every level world and
// hands each callback on to every listener registered with it, in ascending address order. Entries
// are not owned; they insert themselves when constructed and erase themselves when destroyed, never
// from inside a callback.
class listeners : public b2ContactListener, public std::set<b2ContactListener*> {
public:
    static listeners& sharedListeners();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};

b2Fixture* fixtureA(b2Contact* contact);
b2Fixture* fixtureB(b2Contact* contact);
b2Body* bodyA(b2Contact* contact);
b2Body* bodyB(b2Contact* contact);

}  // namespace oruk::commons::contact
