#pragma once

#include "game/GameSprite.h"
#include "levels/LVCustomInfo.h"

#include <box2d/b2_math.h>

#include <set>

namespace oruk::sprites {

// A one-way platform: a body that comes down onto its top lands, one that comes from below or from
// the sides passes, and stays passing until its last contact with the platform ends. It judges every
// body that touches it, not only the hero.
class passthru : public GameSprite<4, LVPassthruInfo> {
public:
    // Moving up at least this fast, in metres per second, a body always passes.
    static constexpr float kPassingSpeed = 1.0f;
    // A slow body touching higher than this above the platform's origin, in metres, lands.
    static constexpr float kTopHeight = 0.45f;

    passthru();
    ~passthru() override;

    void postInit() override {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool isPassing(const b2Body* body) const { return passingBodies_.count(const_cast<b2Body*>(body)) != 0; }

private:
    // The contact's fixture on the other body; null when the platform is not in the contact or the
    // other fixture is a sensor.
    b2Fixture* otherFixture(b2Contact* contact) const;
    bool passes(b2Contact* contact, b2Fixture* other) const;
    b2Vec2 up() const;

    std::set<b2Contact*> touchingContacts_;
    std::set<b2Body*> passingBodies_;
};

}  // namespace oruk::sprites
