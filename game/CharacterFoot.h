#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <set>
#include <string>
#include <vector>

class b2Body;

namespace oruk::sprites {
class character;
}

namespace oruk::contact {

// A fan of vertical rays across a box, cast at once; keeps the nearest solid hit of each ray that
// hits anything but the given body.
class informations : public b2RayCastCallback {
public:
    // count + 1 rays from the top edge down, left to right; flipped, from the bottom edge up, right to left.
    informations(bool flip, b2Body* body, const b2AABB& box, unsigned count);

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    const std::vector<b2Vec2>& hitPoints() const { return hitPoints_; }
    const std::vector<b2Vec2>& hitNormals() const { return hitNormals_; }
    const std::vector<b2Vec2>& rayStarts() const { return rayStarts_; }
    const std::vector<b2Vec2>& rayEnds() const { return rayEnds_; }

private:
    b2Vec2 normal_{0.0f, 0.0f};
    b2Vec2 point_{0.0f, 0.0f};
    float bestFraction_ = 10.0f;
    bool hit_ = false;
    std::vector<b2Vec2> hitPoints_;
    std::vector<b2Vec2> hitNormals_;
    b2Body* body_;
    std::vector<b2Vec2> rayStarts_;
    std::vector<b2Vec2> rayEnds_;
};

}  // namespace oruk::contact

namespace oruk::character::listeners {

// The hero's ground sense: the mean normal of the surfaces under its feet, from a fan of rays cast
// every physics frame across its sensor fixture's box.
class foot : public b2ContactListener {
public:
    static constexpr unsigned kRayIntervals = 5;

    foot(sprites::character* hero, const std::string& fixtureName);
    ~foot() override;
    foot(const foot&) = delete;
    foot& operator=(const foot&) = delete;

    // (0, 0) in the air; under reversed gravity the direction away from the ground still has y > 0.
    b2Vec2 averageNormal();
    const contact::informations* lastFan() const { return fan_; }
    const std::set<b2Contact*>& contacts() const { return contacts_; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    bool concernsFoot(b2Contact* contact) const;

    sprites::character* hero_;
    std::string fixtureName_;
    std::set<b2Contact*> contacts_;
    contact::informations* fan_ = nullptr;  // owned
};

}  // namespace oruk::character::listeners
