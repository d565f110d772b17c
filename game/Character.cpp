#include "game/Character.h"

#include "engine/content/GxParticleSystemQuad.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxPropertyListText.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/scene/GxLayer.h"
#include "game/ProgressStore.h"
#include "levels/LVFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace oruk::sprites {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.14159265358979323846f;
// The foot circle reaches this far below the hero's original box.
constexpr float kFootReach = 0.05f;
// Every stage draws the hero at scale 1 and lays out its ledges, gaps and climbs for his size. Half to
// twice that size, on each side, leaves a stage room to vary him; what lies beyond only a mistaken
// document gives: a hero of no size or flattened ({0,0}, {1e-30,1e-30}, {0,1}), or one larger than the
// window ({1e5,1e5}).
constexpr float kSmallestPlayableScale = 0.5f;
constexpr float kLargestPlayableScale = 2.0f;
// The trail closes half the gap to the hero's feet each frame and snaps within this many points.
constexpr float kTrailSnapDistance = 1.0f;
// The trail's particles reach their full size at this speed, in metres per second.
constexpr float kTrailFullSizeSpeed = 10.0f;

// The particle trail at the hero's feet: it follows with a lag and its particles grow with the speed.
class particle : public gx::GxNode {
public:
    bool initWithHero(character* hero, gx::GxParticleSystemQuad* system) {
        hero_ = hero;
        system_ = system;
        startSize_ = system->getStartSize();
        endSize_ = system->getEndSize();
        system->setPositionType(gx::kGxPositionTypeRelative);
        system->setPosition(hero->getPosition());
        addChild(system);
        scheduleUpdate();
        return true;
    }

    void forgetHero() { hero_ = nullptr; }

    void update(float) override {
        if (hero_ == nullptr || hero_->getBody() == nullptr) {
            return;
        }
        const gx::GxPoint target =
            hero_->getPosition() - gx::GxPoint(0.0f, hero_->originalRect().size.height * 0.5f);
        gx::GxPoint gap = target - system_->getPosition();
        if (std::hypot(gap.x, gap.y) > kTrailSnapDistance) {
            gap = gap * 0.5f;
        }
        system_->setPosition(system_->getPosition() + gap);
        const float ratio = std::min(hero_->getBody()->GetLinearVelocity().Length(), kTrailFullSizeSpeed) /
                            kTrailFullSizeSpeed;
        system_->setStartSize(startSize_ * ratio);
        system_->setEndSize(endSize_ * ratio);
        system_->setStartSizeVar(0.0f);
        system_->setEndSizeVar(0.0f);
    }

private:
    character* hero_ = nullptr;
    gx::GxParticleSystemQuad* system_ = nullptr;  // a child
    float startSize_ = 0.0f;
    float endSize_ = 0.0f;
};

// The polygon's bounds in body coordinates, without the polygon skin.
b2AABB polygonBounds(const b2PolygonShape& polygon) {
    b2AABB bounds;
    bounds.lowerBound = bounds.upperBound = polygon.m_vertices[0];
    for (int index = 1; index < polygon.m_count; ++index) {
        bounds.lowerBound = b2Min(bounds.lowerBound, polygon.m_vertices[index]);
        bounds.upperBound = b2Max(bounds.upperBound, polygon.m_vertices[index]);
    }
    return bounds;
}

// The hero's defaults have no density: it weighs the unit mass that a dynamic body without density
// used to get from Box2D, so that gravity and impulses still move it.
void resetMass(b2Body* body) {
    body->ResetMassData();
    if (body->GetType() == b2_dynamicBody && body->GetMass() <= 0.0f) {
        b2MassData unit;
        unit.mass = 1.0f;
        unit.center = body->GetLocalCenter();
        unit.I = 0.0f;
        body->SetMassData(&unit);
    }
}

void applyMaterial(b2Fixture* fixture, const LVCharacterStateInfo& record) {
    fixture->SetFriction(record.friction);
    fixture->SetDensity(record.density);
    fixture->SetRestitution(record.restitution);
}

bool isFinite(b2Vec2 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

// Not a number fails both comparisons.
bool isPlayableScale(float scale) {
    return scale >= kSmallestPlayableScale && scale <= kLargestPlayableScale;
}

}  // namespace

LVCharacterStateInfo& character::defaultStateInfo() {
    static LVCharacterStateInfo defaults = [] {
        LVCharacterStateInfo record;
        record.jetPacked = false;
        record.restitution = 0.0f;
        record.sound = "";
        record.jumpDelayTime = 0.2f;
        record.walkInclinaisonMax = 0.0f;
        record.walkNormalRotationRatio = 1.3f;
        record.jumpImpulseMagnitude = 0.68f;
        record.linearDamping = 2.3f;
        record.velocityMax = 16.98f;
        record.density = 0.0f;
        record.walkImpulseMagnitude = 1.5f;
        record.gravityScale = 5.0f;
        record.friction = 10.0f;
        return record;
    }();
    return defaults;
}

character::character() : walk_(this), jump_(this), foot_(this, kSensorFixture) {
    setVisible(false);
}

character::~character() {
    if (trail_ != nullptr) {
        static_cast<particle*>(trail_)->forgetHero();
        trail_->release();
    }
}

LVCharacterStateInfo* character::stateInfo() {
    if (stateInfo_ == nullptr) {
        installStateInfo(&defaultStateInfo());
    }
    return stateInfo_;
}

void character::setStateInfo(LVCharacterStateInfo* record) {
    installStateInfo(record);
}

void character::installStateInfo(LVCharacterStateInfo* record) {
    const bool wasNegative = stateInfo_ != nullptr && stateInfo_->gravityScale < 0.0f;
    stateInfo_ = record;
    flipPending_ = wasNegative != (record->gravityScale < 0.0f);
    b2Body* body = getBody();
    if (body == nullptr) {
        return;
    }
    // Box2D multiplies the pull of gravity by the scale and divides the velocity by 1 + step ×
    // damping: either one out of range would make the hero's position NaN from the next step on.
    const float pull = record->gravityScale * body->GetMass() * body->GetWorld()->GetGravity().Length();
    const bool gravityScaleUsable = std::isfinite(record->gravityScale) && std::isfinite(pull);
    const bool dampingUsable = std::isfinite(record->linearDamping) && record->linearDamping >= 0.0f;
    if (gravityScaleUsable) {
        body->SetGravityScale(record->gravityScale);
    }
    if (dampingUsable) {
        body->SetLinearDamping(record->linearDamping);
    }
    if (!gravityScaleUsable || !dampingUsable) {
        gx::GxLog("ERROR: Hero %s: a state record's gravity scale %g or linear damping %g is out of range; the "
                  "body keeps its own.",
                  uniqueName().c_str(), record->gravityScale, record->linearDamping);
    }
}

void character::setMayAct(bool mayAct) {
    const bool starts = mayAct && !mayAct_;
    mayAct_ = mayAct;
    if (starts) {
        walk_.takeHeldDirections();
    }
}

float character::life() {
    LVCharacterInfo* characterInfo = info();
    return characterInfo != nullptr ? characterInfo->life : 0.0f;
}

void character::damage(float amount) {
    if (LVCharacterInfo* characterInfo = info()) {
        const float left = characterInfo->life - amount;
        characterInfo->life = left > 0.0f ? left : 0.0f;
    }
}

void character::step(float dt) {
    if (!ready_) {
        return;
    }
    const b2Vec2 normal = foot_.averageNormal();
    bool doubleJump = false;
    bool takeOff = false;
    const b2Vec2 jumpImpulse = jump_.step(doubleJump, takeOff, normal, dt);
    const b2Vec2 walkImpulse = walk_.step(doubleJump, runAnimation_, takeOff, normal, dt);
    b2Body* body = getBody();
    if (life() > kEpsilon) {
        const b2Vec2 impulse = jumpImpulse + walkImpulse;
        if (!isFinite(impulse)) {
            // A state record whose values overflow the impulse; the hero only falls then.
            if (!impulseRefusalLogged_) {
                gx::GxLog("ERROR: Hero %s: the state record makes an impulse that is not a number; none is applied.",
                          uniqueName().c_str());
                impulseRefusalLogged_ = true;
            }
        } else if (body->GetType() == b2_dynamicBody) {
            body->ApplyLinearImpulse(impulse, body->GetWorldCenter(), true);
        }
        body->SetEnabled(true);
    }
    if (flipPending_) {
        body->SetTransform(body->GetPosition(), body->GetAngle() + kPi);
        flipPending_ = false;
        setFlipX(!isFlipX());
    }
}

void character::respawnAt(b2Vec2 position, bool flip) {
    if (b2Body* body = getBody()) {
        body->SetTransform(position + (flip ? b2Vec2(1.0f, 1.0f) : b2Vec2(-1.0f, 1.0f)), body->GetAngle());
    }
    setFlipX(flip);
}

b2Vec2 character::tiltImpulse(b2Vec2 impulse) {
    const float velocityX = getBody()->GetLinearVelocity().x;
    const float sign = std::fabs(velocityX) >= kEpsilon ? velocityX / std::fabs(velocityX) : velocityX;
    const LVCharacterStateInfo* record = stateInfo();
    const float angle = record->velocityMax * sign * record->walkInclinaisonMax;
    return b2Vec2(std::cos(angle) * impulse.x + std::sin(angle) * impulse.y,
                  -std::sin(angle) * impulse.x + std::cos(angle) * impulse.y);
}

void character::postInit() {
    if (!checkPlayable()) {
        return;
    }
    b2Body* body = getBody();
    const LVCharacterStateInfo& record = *stateInfo();
    setVisible(false);
    body->SetEnabled(true);
    body->SetAwake(true);
    body->SetBullet(true);
    body->SetFixedRotation(true);
    body->SetSleepingAllowed(false);
    if (!reshapeFixtures()) {
        reportUnplayable(physicsDocument(), "no body to play with");
        return;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        applyMaterial(fixture, record);
    }
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
    resetMass(body);
    ready_ = true;
    addParticleTrail();
}

bool character::checkPlayable() {
    const gx::GxPoint& scale = levelScale();
    if (!isPlayableScale(scale.x) || !isPlayableScale(scale.y)) {
        gx::GxLog("ERROR: Hero %s has the scale {%g,%g}; it stays still.", uniqueName().c_str(), scale.x, scale.y);
        using gx::plisttext::floatText;
        reportUnplayable(stageDocument(), "the scale {" + floatText(scale.x) + "," + floatText(scale.y) +
                                              "}, where each side is played from " +
                                              floatText(kSmallestPlayableScale) + " to " +
                                              floatText(kLargestPlayableScale));
        return false;
    }
    b2Body* body = getBody();
    if (body == nullptr) {
        gx::GxLog("ERROR: Hero %s has no body; it stays still.", uniqueName().c_str());
        // A body asked for and not made was refused its place in the stage; none asked for, the document
        // of its physics gave none.
        reportUnplayable(usesPhysics() ? stageDocument() : physicsDocument(), "no body to play with");
        return false;
    }
    if (body->GetType() != b2_dynamicBody) {
        const std::string type = std::to_string(static_cast<int>(body->GetType()));
        gx::GxLog("ERROR: Hero %s has a body of type %s, which does not move; it stays still.", uniqueName().c_str(),
                  type.c_str());
        reportUnplayable(physicsDocument(),
                         "a body of type " + type + ", which does not move: the hero's is dynamic (2)");
        return false;
    }
    if (info() == nullptr) {
        gx::GxLog("ERROR: Hero %s has no LVCharacterInfo; it stays still.", uniqueName().c_str());
        return false;
    }
    return true;
}

std::string character::stageDocument() {
    return oruk::user::sharedUser().getFilename();
}

std::string character::physicsDocument() const {
    return physicsFromSheet() ? shSceneName() : stageDocument();
}

void character::reportUnplayable(const std::string& document, const std::string& what) const {
    gx::reportResourceFailure({gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(document.c_str()),
                               "gives the hero \"" + uniqueName() + "\" " + what});
}

bool character::reshapeFixtures() {
    b2Fixture* bodyFixture = fixtureNamed(kBodyFixture);
    b2Fixture* footFixture = fixtureNamed(kFootFixture);
    b2Fixture* sensorFixture = fixtureNamed(kSensorFixture);
    for (const auto& [fixture, name, type] :
         {std::make_tuple(bodyFixture, kBodyFixture, b2Shape::e_polygon),
          std::make_tuple(footFixture, kFootFixture, b2Shape::e_circle),
          std::make_tuple(sensorFixture, kSensorFixture, b2Shape::e_polygon)}) {
        if (fixture == nullptr || fixture->GetType() != type) {
            gx::GxLog("ERROR: Hero %s has no %s fixture %s; it stays still.", uniqueName().c_str(),
                      type == b2Shape::e_circle ? "circle" : "box", name);
            return false;
        }
    }
    const b2AABB bounds = polygonBounds(*static_cast<b2PolygonShape*>(bodyFixture->GetShape()));
    const b2Vec2 centre = bounds.GetCenter();
    const float halfWidth = bounds.GetExtents().x;
    const float halfHeight = bounds.GetExtents().y;

    // Shapes are edited in place: the fixtures keep their identity, user data and contacts.
    static_cast<b2PolygonShape*>(bodyFixture->GetShape())
        ->SetAsBox(halfWidth, halfHeight - halfWidth / 2.0f, b2Vec2(centre.x, centre.y + halfWidth / 4.0f), 0.0f);
    auto* foot = static_cast<b2CircleShape*>(footFixture->GetShape());
    foot->m_p.Set(centre.x, centre.y - halfHeight + halfWidth);
    foot->m_radius = halfWidth + kFootReach;
    static_cast<b2PolygonShape*>(sensorFixture->GetShape())
        ->SetAsBox(halfWidth, halfWidth, b2Vec2(centre.x, centre.y - halfHeight), 0.0f);

    const LVCharacterStateInfo& record = *stateInfo();
    for (b2Fixture* fixture : {bodyFixture, footFixture, sensorFixture}) {
        applyMaterial(fixture, record);
    }
    b2Body* body = getBody();
    resetMass(body);
    // Moving the body to where it is refits the broad phase to the new shapes.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    return true;
}

void character::addParticleTrail() {
    gx::GxParticleSystemQuad* system = gx::GxParticleSystemQuad::create(kTrailParticles);
    gx::GxLayer* parentLayer = layer();
    if (system == nullptr || parentLayer == nullptr) {
        return;
    }
    auto* trail = new particle();
    trail->initWithHero(this, system);
    trail->autorelease();
    parentLayer->addChild(trail);
    trail->retain();
    trail_ = trail;
}

}  // namespace oruk::sprites
