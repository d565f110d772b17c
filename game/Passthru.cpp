/*
 * Makes the platform one-way through contact callbacks from the shared listener set, which it
 * joins while it lives. For each contact between its body and a non-sensor fixture, BeginContact
 * decides once whether the other body passes. PreSolve turns the contact off for passing bodies.
 * EndContact ends the pass only when the body's last contact with the platform ends. The decision
 * looks at each contact point's velocity relative to the platform along its up axis, and at the
 * point's height above the platform's origin.
 */
#include "game/Passthru.h"

#include "game/ContactListeners.h"
#include "game/LevelBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace oruk::sprites {

namespace {

// Velocity of the body's material at a world point: its linear velocity plus its angular velocity
// crossed with the point's offset from the centre of mass.
b2Vec2 pointVelocity(const b2Body* body, const b2Vec2& point) {
    return body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), point - body->GetWorldCenter());
}

void setBodyPassThrough(b2Body* body, bool passThrough) {
    // Boundaries and beziers have bodies too; only game sprites have a pass-through flag.
    if (auto* sprite = dynamic_cast<GameSpriteBase*>(levelSpriteOfBody(body))) {
        sprite->setPassThrough(passThrough);
    }
}

}  // namespace

passthru::passthru() {
    commons::contact::listeners::sharedListeners().insert(this);
}

passthru::~passthru() {
    commons::contact::listeners::sharedListeners().erase(this);
}

// The body's local y axis in world space: (0, 1) at angle 0 and (-1, 0) a quarter turn
// anticlockwise.
b2Vec2 passthru::up() const {
    const float angle = getBody()->GetAngle();
    return b2Vec2(-std::sin(angle), std::cos(angle));
}

b2Fixture* passthru::otherFixture(b2Contact* contact) const {
    const b2Body* own = getBody();
    if (own == nullptr) {
        return nullptr;
    }
    b2Fixture* other = nullptr;
    // Either side of the contact may be the platform; a contact the platform is not part of gives
    // null.
    if (commons::contact::bodyA(contact) == own) {
        other = commons::contact::fixtureB(contact);
    } else if (commons::contact::bodyB(contact) == own) {
        other = commons::contact::fixtureA(contact);
    }
    return other != nullptr && !other->IsSensor() ? other : nullptr;
}

bool passthru::passes(b2Contact* contact, b2Fixture* other) const {
    b2WorldManifold manifold;
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    manifold.Initialize(contact->GetManifold(), fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                        fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    const int pointCount = contact->GetManifold()->pointCount;
    if (pointCount == 0) {
        return false;
    }
    const b2Body* platform = getBody();
    const b2Body* body = other->GetBody();
    const b2Vec2 upAxis = up();
    for (int index = 0; index < pointCount; ++index) {
        const b2Vec2& point = manifold.points[index];
        // Positive when the other body moves up relative to the platform at this point.
        const float speed = b2Dot(pointVelocity(body, point) - pointVelocity(platform, point), upAxis);
        // One point moving down is enough for the body to land.
        if (speed < 0.0f) {
            return false;
        }
        // A slow riser touching above the top lands: speed 0.5 at height 0.6 lands, speed 0.5 at
        // height 0.3 passes, and speed 1.2 passes at any height.
        if (speed < kPassingSpeed && b2Dot(point - platform->GetPosition(), upAxis) > kTopHeight) {
            return false;
        }
    }
    return true;
}

void passthru::BeginContact(b2Contact* contact) {
    b2Fixture* other = otherFixture(contact);
    if (other == nullptr) {
        return;
    }
    // Every contact is kept, passing or not, so EndContact can see whether the body still touches
    // through another fixture.
    touchingContacts_.insert(contact);
    if (passes(contact, other)) {
        passingBodies_.insert(other->GetBody());
        setBodyPassThrough(other->GetBody(), true);
    }
}

void passthru::EndContact(b2Contact* contact) {
    b2Fixture* other = otherFixture(contact);
    if (other == nullptr) {
        return;
    }
    touchingContacts_.erase(contact);
    b2Body* body = other->GetBody();
    const b2Body* own = getBody();
    // Another contact still joins the body to the platform, so its pass continues.
    for (b2Contact* touching : touchingContacts_) {
        const b2Body* touchingBody = commons::contact::bodyA(touching);
        if (touchingBody == own) {
            touchingBody = commons::contact::bodyB(touching);
        }
        if (touchingBody == body) {
            return;
        }
    }
    // Clears the flag whether or not the body was passing; erasing a body that is absent from the
    // set changes nothing.
    setBodyPassThrough(body, false);
    passingBodies_.erase(body);
}

void passthru::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* other = otherFixture(contact);
    if (other == nullptr) {
        return;
    }
    // Box2D re-enables contacts every step, so the choice is made again at each PreSolve.
    contact->SetEnabled(passingBodies_.count(other->GetBody()) == 0);
}

}  // namespace oruk::sprites
