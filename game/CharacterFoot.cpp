/*
 * Gives the hero a ground sense by casting a fan of vertical rays across the foot fixture's
 * broad-phase box once per call. The ray hits are averaged into one normal. Alongside that, a
 * contact listener, registered in a shared set for its whole life, tracks the enabled contacts
 * between the foot fixture and other level sprites. The fan from the latest averageNormal call
 * stays owned by the foot until the next call or destruction, so lastFan is valid only until then.
 */
#include "game/CharacterFoot.h"

#include "game/CameraZone.h"
#include "game/Character.h"
#include "game/ContactListeners.h"
#include "game/LevelBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace oruk::contact {

namespace {

// Longer than any fraction a ray reports, so the first hit always counts.
constexpr float kNoFraction = 10.0f;

}  // namespace

// With box (0,0)-(1,2) and count 5, rays stand at x = 0, 0.2, …, 1 and run from y = 2 down to y =
// 0. Flipped, they run from x = 1 to 0 and from y = 0 up to y = 2.
informations::informations(bool flip, b2Body* body, const b2AABB& box, unsigned count) : body_(body) {
    const b2Vec2 lower = box.lowerBound;
    const b2Vec2 upper = box.upperBound;
    for (unsigned index = 0; index <= count; ++index) {
        const float part = static_cast<float>(index) / static_cast<float>(count);
        if (flip) {
            const float x = upper.x + (lower.x - upper.x) * part;
            rayStarts_.emplace_back(x, lower.y);
            rayEnds_.emplace_back(x, upper.y);
        } else {
            const float x = lower.x + (upper.x - lower.x) * part;
            rayStarts_.emplace_back(x, upper.y);
            rayEnds_.emplace_back(x, lower.y);
        }
    }
    b2World* world = body->GetWorld();
    for (std::size_t ray = 0; ray < rayStarts_.size(); ++ray) {
        // Box2D stops the program on a ray of no length or through no number (a box out of its reach).
        const b2Vec2 length = rayEnds_[ray] - rayStarts_[ray];
        if (!rayStarts_[ray].IsValid() || !rayEnds_[ray].IsValid() || !(length.LengthSquared() > 0.0f)) {
            continue;
        }
        // Reset for each ray so a hit from the previous ray is not carried into this one.
        hit_ = false;
        bestFraction_ = kNoFraction;
        world->RayCast(this, rayStarts_[ray], rayEnds_[ray]);
        if (hit_) {
            hitPoints_.push_back(point_);
            hitNormals_.push_back(normal_);
        }
    }
}

// Returning -1 makes Box2D ignore sensors and the hero's own body and keep casting. Returning the
// fraction clips the ray there, so any later report is nearer.
float informations::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    if (fixture->IsSensor() || fixture->GetBody() == body_) {
        return -1.0f;
    }
    if (fraction < bestFraction_) {
        hit_ = true;
        point_ = point;
        normal_ = normal;
        bestFraction_ = fraction;
    }
    return fraction;
}

}  // namespace oruk::contact

namespace oruk::character::listeners {

foot::foot(sprites::character* hero, const std::string& fixtureName) : hero_(hero), fixtureName_(fixtureName) {
    commons::contact::listeners::sharedListeners().insert(this);
}

// Unregistered first, so no contact callback reaches the foot while it is torn down.
foot::~foot() {
    commons::contact::listeners::sharedListeners().erase(this);
    contacts_.clear();
    delete fan_;
}

b2Vec2 foot::averageNormal() {
    const float gravityScale = hero_->stateInfo()->gravityScale;
    // Each call replaces the previous fan, so a pointer from lastFan dangles after this.
    delete fan_;
    fan_ = nullptr;
    if (hero_->isPassThrough()) {
        return b2Vec2(0.0f, 0.0f);
    }
    b2Fixture* fixture = hero_->fixtureNamed(fixtureName_);
    if (fixture == nullptr) {
        return b2Vec2(0.0f, 0.0f);
    }
    // The broad phase's box covers the fixture's motion over the last step.
    fan_ = new contact::informations(gravityScale < 0.0f, fixture->GetBody(), fixture->GetAABB(0), kRayIntervals);
    b2Vec2 mean(0.0f, 0.0f);
    const std::vector<b2Vec2>& normals = fan_->hitNormals();
    // The mean covers hits only. Three of six rays hitting flat ground at (0, 1) still give (0,
    // 1), and mixed slopes give a shorter vector.
    if (!normals.empty()) {
        for (const b2Vec2& normal : normals) {
            mean += normal;
        }
        const float count = static_cast<float>(normals.size());
        mean = b2Vec2(mean.x / count, mean.y / count);
    }
    // Under reversed gravity the ground lies above and its normals point down.
    return gravityScale < 0.0f ? b2Vec2(mean.x, -mean.y) : mean;
}

bool foot::concernsFoot(b2Contact* contact) const {
    b2Fixture* own = hero_->fixtureNamed(fixtureName_);
    if (own == nullptr) {
        return false;
    }
    b2Fixture* other = nullptr;
    if (commons::contact::fixtureA(contact) == own) {
        other = commons::contact::fixtureB(contact);
    } else if (commons::contact::fixtureB(contact) == own) {
        other = commons::contact::fixtureA(contact);
    } else {
        return false;
    }
    // A camera zone is a sensor the hero moves through, never ground under its feet.
    LVSprite* sprite = levelSpriteOfBody(other->GetBody());
    return sprite != nullptr && dynamic_cast<sprites::camera*>(sprite) == nullptr;
}

void foot::BeginContact(b2Contact* contact) {
    // A contact that starts disabled is never recorded, though its end may still erase it.
    if (concernsFoot(contact) && contact->IsEnabled()) {
        contacts_.insert(contact);
    }
}

void foot::EndContact(b2Contact* contact) {
    if (concernsFoot(contact)) {
        contacts_.erase(contact);
    }
}

}  // namespace oruk::character::listeners
