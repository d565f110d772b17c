#include "game/CharacterObservers.h"

#include "game/Application.h"
#include "game/Character.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <utility>

namespace oruk::character {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
// The walk's impulse grows with the ground contact: |n| plus this.
constexpr float kWalkGroundBase = 9.0f;
constexpr float kJumpImpulseFactor = 8.7f;
constexpr float kDoubleJumpImpulseFactor = 10.0f;
// A double jump fires only while slower than this in the gravity's sense, in metres per second.
constexpr float kDoubleJumpSpeedLimit = 10.0f;
// Each held step of the jetpack gives this share of a jump.
constexpr float kJetpackThrustShare = 0.05f;

b2Vec2 rotated(b2Vec2 vector, float angle) {
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return b2Vec2(cosine * vector.x - sine * vector.y, sine * vector.x + cosine * vector.y);
}

// Straight up against the gravity; false when there is no gravity to have a direction.
bool upAgainstGravity(b2Vec2 gravity, b2Vec2& up) {
    const float length = gravity.Length();
    if (length < kEpsilon) {
        return false;
    }
    up = b2Vec2(-gravity.x / length, -gravity.y / length);
    return true;
}

}  // namespace

observer::observer(sprites::character* hero) : hero(hero) {
    commons::notification::pad::observers().insert(this);
}

observer::~observer() {
    commons::notification::pad::observers().erase(this);
}

bool observer::mayAct() const {
    const context* play = application::sharedContext();
    return hero->mayAct() && play != nullptr && play->levelRunning;
}

namespace observers {

walk::walk(sprites::character* hero) : observer(hero), state_(hero) {}

void walk::handle(commons::notification::pad::button pressedButton, bool pressed) {
    b2Body* body = hero->getBody();
    if (body == nullptr) {
        return;
    }
    const bool reversed = body->GetGravityScale() < 0.0f;
    const int mark = reversed ? 1 : 2;
    if (gravityMark == 0) {
        gravityMark = mark;
    } else if (gravityMark != mark) {
        // A held direction stays held for the same screen direction once the hero is turned over.
        gravityMark = mark;
        std::swap(pressed_[false], pressed_[true]);
        if (facing_) {
            facing_ = !*facing_;
        }
    }
    bool key = false;
    if (pressedButton == commons::notification::pad::right) {
        key = reversed;
    } else if (pressedButton == commons::notification::pad::left) {
        key = !reversed;
    } else {
        return;
    }
    // What is held is always recorded, so the walk follows the keys once the hero may act again: a
    // direction pressed while it appears, or let go during the pause, is not lost.
    pressed_[key] = pressed;
    if (pressed) {
        facing_ = key;
    } else if (pressed_[!key]) {
        facing_ = !key;
    } else {
        facing_.reset();
    }
    if (mayAct()) {
        followHeldDirections();
    }
}

void walk::takeHeldDirections() {
    const context* play = application::sharedContext();
    if (play == nullptr) {
        return;
    }
    for (commons::notification::pad::button direction :
         {commons::notification::pad::left, commons::notification::pad::right}) {
        if (play->isDirectionHeld(direction)) {
            handle(direction, true);
        }
    }
}

void walk::followHeldDirections() {
    if (facing_) {
        hero->setFlipX(*facing_);
        facing_.reset();
    }
    const bool walking = pressed_[false] || pressed_[true];
    if (walking == active) {
        return;
    }
    active = walking;
    b2Body* body = hero->getBody();
    // A walking hero slides on frictionless fixtures, driven by impulses; a standing one grips. Box2D
    // mixes frictions by a square root: one that is negative or not a number grips as the defaults do.
    const float grip = hero->stateInfo()->friction;
    const float standing = std::isfinite(grip) && grip >= 0.0f ? grip : sprites::character::defaultStateInfo().friction;
    const float friction = walking ? 0.0f : standing;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        fixture->SetFriction(friction);
    }
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->contact->ResetFriction();
    }
}

b2Vec2 walk::step(bool doubleJump, const std::string& runAnimation, bool takeOff, b2Vec2 normal, float dt) {
    if (mayAct()) {
        followHeldDirections();
    }
    const float groundContact = normal.Length();
    const bool onGround = groundContact > kEpsilon;
    state_.update(onGround, active, doubleJump, runAnimation, takeOff);

    b2Body* body = hero->getBody();
    const b2Vec2 gravity = body->GetWorld()->GetGravity();
    const float walking = active ? 1.0f : 0.0f;
    const float k = body->GetMass() * body->GetGravityScale();
    if (body->GetType() == b2_dynamicBody) {
        // On the ground a walking hero feels no gravity, so slopes do not drag it back.
        body->ApplyForce((-walking * groundContact * k) * gravity, body->GetWorldCenter(), true);
    }
    if (!onGround && !upAgainstGravity(gravity, normal)) {
        // Without gravity the air has no up, so there is no direction to walk in.
        return b2Vec2(0.0f, 0.0f);
    }
    const b2Vec2 velocity = body->GetLinearVelocity();
    const float along = b2Dot(velocity, normal);
    const float normalSquared = normal.LengthSquared();
    const b2Vec2 alongGround(velocity.x - normal.x * along / normalSquared, velocity.y - normal.y * along / normalSquared);
    const bool flipped = hero->isFlipX();
    const b2Vec2 facing = rotated(alongGround, flipped ? -kHalfPi : kHalfPi);
    const float facingLength = facing.Length();
    float forward = 0.0f;
    if (facingLength >= kEpsilon &&
        (b2Vec2(facing.x / facingLength, facing.y / facingLength) - normal).Length() < kEpsilon) {
        forward = facingLength;
    }
    const LVCharacterStateInfo* record = hero->stateInfo();
    float magnitude = k * (groundContact + kWalkGroundBase) * record->walkImpulseMagnitude * dt * walking;
    // A cap that is not above 0 caps nothing: at rest it would scale the velocity by 0 / 0.
    if (record->velocityMax > 0.0f && forward >= record->velocityMax) {
        magnitude = 0.0f;
        if (body->GetType() != b2_staticBody) {
            body->SetLinearVelocity(
                b2Vec2(velocity.x * record->velocityMax / forward, velocity.y * record->velocityMax / forward));
        }
    }
    const float turn = record->walkNormalRotationRatio * kHalfPi;
    return magnitude * rotated(normal, flipped ? turn : -turn);
}

jump::jump(sprites::character* hero) : observer(hero) {}

void jump::handle(commons::notification::pad::button pressedButton, bool pressed) {
    if (pressedButton != commons::notification::pad::jump) {
        return;
    }
    if (!pressed) {
        // A tap between two physics steps still jumps: its release waits for the step that takes the
        // press. During the pause the release is taken at once: a jetpack let go there stops.
        if (pressWaiting_ && mayAct()) {
            releaseWaiting_ = true;
        } else {
            active = false;
            pressWaiting_ = false;
        }
    } else if (!mayAct()) {
        return;
    } else if (!onGround && !hero->stateInfo()->jetPacked) {
        // A press in the air asks for the double jump, once per landing.
        active = false;
        if (!armed && landed) {
            armed = true;
        }
    } else {
        active = true;
        armed = false;
        pressWaiting_ = true;
        releaseWaiting_ = false;
    }
}

b2Vec2 jump::step(bool& doubleJump, bool& takeOffFlag, b2Vec2 normal, float) {
    onGround = normal.Length() > kEpsilon;
    if (onGround) {
        landed = true;
    }
    takeOff = takeOff ? onGround : active;
    doubleJump = armed;
    takeOffFlag = takeOff;

    b2Body* body = hero->getBody();
    const b2Vec2 gravity = body->GetWorld()->GetGravity();
    const LVCharacterStateInfo* record = hero->stateInfo();
    float y = normal.y;
    if (record->jetPacked) {
        const b2Vec2 up = rotated(gravity, kPi);
        const float length = up.Length();
        y = length < kEpsilon ? up.y : up.y / length;
        doubleJump = !onGround && !active;
    }
    const b2Vec2 direction(0.0f, std::fabs(y) < kEpsilon ? y : y / std::fabs(y));
    const float mass = body->GetMass();
    const float gravityScale = body->GetGravityScale();
    const float held = active ? 1.0f : 0.0f;
    const float share = record->jetPacked ? kJetpackThrustShare : 1.0f;
    auto jumpComponent = [&](float component) {
        return component * record->jumpImpulseMagnitude * kJumpImpulseFactor * (mass * gravityScale * held) * share;
    };
    b2Vec2 impulse(jumpComponent(direction.x), jumpComponent(direction.y));
    b2Vec2 up;
    if (armed && (gravityScale / std::fabs(gravityScale)) * body->GetLinearVelocity().y < kDoubleJumpSpeedLimit &&
        upAgainstGravity(gravity, up)) {
        impulse += (record->jumpImpulseMagnitude * kDoubleJumpImpulseFactor * (gravityScale * mass)) * up;
        armed = false;
        landed = false;
    }
    // A press gives one impulse; only the jetpack thrusts while held.
    if (!record->jetPacked || releaseWaiting_) {
        active = false;
    }
    pressWaiting_ = false;
    releaseWaiting_ = false;
    return hero->tiltImpulse(impulse);
}

}  // namespace observers

}  // namespace oruk::character
