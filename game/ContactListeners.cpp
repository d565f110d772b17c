/*
 * Forwards each Box2D contact callback from the one shared registry to every registered listener,
 * and gives short accessors for a contact's fixtures and bodies.
 */
#include "game/ContactListeners.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace oruk::commons::contact {

listeners& listeners::sharedListeners() {
    // A function-local static, built on first use and shared by every world that installs it.
    static listeners registry;
    return registry;
}

void listeners::BeginContact(b2Contact* contact) {
    // Iterates the set itself, which is why entries must not insert or erase themselves during a
    // callback.
    for (b2ContactListener* listener : *this) {
        listener->BeginContact(contact);
    }
}

void listeners::EndContact(b2Contact* contact) {
    for (b2ContactListener* listener : *this) {
        listener->EndContact(contact);
    }
}

void listeners::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    for (b2ContactListener* listener : *this) {
        listener->PreSolve(contact, oldManifold);
    }
}

void listeners::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    for (b2ContactListener* listener : *this) {
        listener->PostSolve(contact, impulse);
    }
}

b2Fixture* fixtureA(b2Contact* contact) {
    return contact->GetFixtureA();
}

b2Fixture* fixtureB(b2Contact* contact) {
    return contact->GetFixtureB();
}

// The bodies are reached through the fixtures, so the contact must still hold both fixtures.
b2Body* bodyA(b2Contact* contact) {
    return fixtureA(contact)->GetBody();
}

b2Body* bodyB(b2Contact* contact) {
    return fixtureB(contact)->GetBody();
}

}  // namespace oruk::commons::contact
