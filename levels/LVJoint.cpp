/*
 * Builds one Box2D joint from a level document element, linking the bodies of two sprites that the
 * level loader finds by unique name. Each LVJoint stores itself in its joint's user data. Gears
 * keep two-way links: a gear lists the two joints it couples, and each coupled joint lists the
 * gears that depend on it, so destroying a joint first destroys its gears. Removal while the world
 * is stepping is deferred through the shared settings, and removing a body's joints detaches each
 * one so that its release does not destroy the Box2D joint.
 */
#include "levels/LVJoint.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "platform/linux/Excerpt.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// Single-precision epsilon, the threshold below which an axis is not normalised and a pulley ratio
// counts as not positive.
constexpr float kFloatEpsilon = 1.1920929e-7f;

b2Vec2 vec(const gx::GxPoint& point) {
    return b2Vec2(point.x, point.y);
}

// A unit axis, or the document's axis as it stands when it is too short to turn into one.
b2Vec2 axisFrom(const b2Vec2& written) {
    b2Vec2 axis = written;
    // A shorter axis, including zero, passes through unchanged.
    if (axis.Length() >= kFloatEpsilon) {
        axis.Normalize();
    }
    return axis;
}

// The world anchor of a sprite for an anchor written relative to its centre, in level points, y downward.
b2Vec2 worldAnchor(LVSprite* sprite, const gx::GxPoint& anchor) {
    LVSettings* settings = LVSettings::sharedInstance();
    // The anchor is multiplied by the sprite's scale as adjusted by the settings for its image,
    // added in x and subtracted in y, then divided by points per meter into metres.
    const gx::GxSize scale =
        settings->transformedSize(gx::GxSize(sprite->getScaleX(), sprite->getScaleY()), sprite->imageFile());
    const gx::GxPoint& position = sprite->getPosition();
    const gx::GxPoint point(position.x + scale.width * anchor.x, position.y - scale.height * anchor.y);
    return vec(point / settings->pointsPerMeter);
}

bool isGearable(const b2Joint* joint) {
    return joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint;
}

// A gear turns each joint it couples through that joint's second body, which must move.
bool turnsADynamicBody(b2Joint* joint) { return joint->GetBodyB()->GetType() == b2_dynamicBody; }

// Limits whose lower end lies above the upper one stop Box2D; such a joint is not made.
bool limitsInOrder(float lower, float upper, const char* kind) {
    if (lower <= upper) {
        return true;
    }
    gx::GxLog("LVJoint: the %s joint's lower limit lies above its upper limit; the joint is not made.", kind);
    return false;
}

}  // namespace

// Null only when no world is given; an element whose sprites or bodies are missing still gives an
// autoreleased LVJoint with no Box2D joint.
LVJoint* LVJoint::jointWithDictionary(gx::GxDictionary* element, b2World* world, LevelLoader* loader) {
    auto* joint = new LVJoint();
    if (!joint->initWithDictionary(element, world, loader)) {
        delete joint;
        return nullptr;
    }
    joint->autorelease();
    return joint;
}

// Destroying the Box2D joint also destroys its dependent gears and unlinks them. This joint then
// leaves the lists of the joints it gears, and any gear still listing it clears its coupled joints
// so that it never reaches back into this deleted object.
LVJoint::~LVJoint() {
    if (destroyJointOnRelease_) {
        destroyBox2dJoint();
    }
    forgetGearedJoints();
    for (LVJoint* gear : dependentGears_) {
        gear->gearedJoints_.clear();
    }
}

bool LVJoint::initWithDictionary(gx::GxDictionary* element, b2World* world, LevelLoader* loader) {
    if (world == nullptr) {
        return false;
    }
    joint_ = nullptr;
    destroyJointOnRelease_ = true;
    uniqueName_ = lvvalues::text(element, "UniqueName");
    tag_ = 0;
    owner_ = loader;
    world_ = world;
    createBox2dJointFromDictionary(element);
    return true;
}

void LVJoint::createBox2dJointFromDictionary(gx::GxDictionary* element) {
    // A missing loader, an unknown sprite name or a sprite without a body leaves joint_ null, and
    // nothing is logged.
    LVSprite* spriteA = owner_ != nullptr ? owner_->spriteWithUniqueName(lvvalues::text(element, "ObjectA")) : nullptr;
    LVSprite* spriteB = owner_ != nullptr ? owner_->spriteWithUniqueName(lvvalues::text(element, "ObjectB")) : nullptr;
    if (spriteA == nullptr || spriteB == nullptr || spriteA->getBody() == nullptr || spriteB->getBody() == nullptr) {
        return;
    }
    b2Body* bodyA = spriteA->getBody();
    b2Body* bodyB = spriteB->getBody();
    if (bodyA == bodyB) {
        gx::GxLog("LVJoint: joint %s joins a body to itself; the joint is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return;
    }
    tag_ = lvvalues::integer(element, "Tag");
    // Tag and type are read only after both bodies are found, so a joint that is never built keeps
    // tag 0.
    type_ = lvvalues::integer(element, "Type");
    LVSettings* settings = LVSettings::sharedInstance();
    const float pointsPerMeter = settings->pointsPerMeter;
    const gx::GxPoint ratio = settings->convertRatio();

    b2Vec2 anchorA = bodyA->GetWorldCenter();
    b2Vec2 anchorB = bodyB->GetWorldCenter();
    // By default the anchors come from the written sprite-relative points; with CenterOfMass set,
    // both anchors are the bodies' world centres.
    if (!lvvalues::truth(element, "CenterOfMass")) {
        anchorA = worldAnchor(spriteA, lvvalues::point(element, "AnchorA"));
        anchorB = worldAnchor(spriteB, lvvalues::point(element, "AnchorB"));
    }
    // Anchors beyond Box2D's reach and axes of no number turn the solver's arms and directions into no
    // number (gears and ropes use neither anchor).
    const bool anchored = type_ != kGear && type_ != kRope;
    if (anchored && (!lvlimits::isWithinReach(anchorA) || !lvlimits::isWithinReach(anchorB))) {
        gx::GxLog("LVJoint: joint %s has an anchor beyond Box2D's reach; it is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return;
    }
    const b2Vec2 writtenAxis = vec(lvvalues::point(element, "Axis"));
    // Only prismatic and wheel joints use the axis, so only they reject an invalid one.
    if (!writtenAxis.IsValid() && (type_ == kPrismatic || type_ == kWheel)) {
        gx::GxLog("LVJoint: joint %s has an axis of no number; it is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return;
    }
    const std::string owner = "LVJoint " + uniqueName_;
    auto quantity = [&](const char* key) { return lvlimits::quantity(lvvalues::number(element, key), owner, key); };
    auto magnitude = [&](const char* key) { return lvlimits::magnitude(lvvalues::number(element, key), owner, key); };
    const float frequency = magnitude("Frequency");
    const float damping = magnitude("Damping");

    // Each definition is a local; definition points at the one the switch picks and stays null
    // when a case refuses the joint.
    b2DistanceJointDef distance;
    b2RevoluteJointDef revolute;
    b2PrismaticJointDef prismatic;
    b2PulleyJointDef pulley;
    b2WheelJointDef wheel;
    b2WeldJointDef weld;
    b2FrictionJointDef friction;
    b2JointDef* definition = nullptr;
    switch (type_) {
    case kDistance:
        distance.Initialize(bodyA, bodyB, anchorA, anchorB);
        // Frequency and damping ratio become stiffness and damping from the two bodies' masses.
        b2LinearStiffness(distance.stiffness, distance.damping, frequency, damping, bodyA, bodyB);
        definition = &distance;
        break;
    case kRevolute:
        revolute.Initialize(bodyA, bodyB, anchorA);
        // Angles are written in degrees: 90 becomes about 1.5708 radians.
        revolute.lowerAngle = quantity("LowerAngle") * kRadiansPerDegree;
        revolute.upperAngle = quantity("UpperAngle") * kRadiansPerDegree;
        revolute.motorSpeed = quantity("MotorSpeed");
        revolute.maxMotorTorque = magnitude("MaxTorque");
        revolute.enableLimit = lvvalues::truth(element, "EnableLimit");
        revolute.enableMotor = lvvalues::truth(element, "EnableMotor");
        if (limitsInOrder(revolute.lowerAngle, revolute.upperAngle, "revolute")) {
            definition = &revolute;
        }
        break;
    case kPrismatic:
        prismatic.Initialize(bodyA, bodyB, anchorA, axisFrom(writtenAxis));
        prismatic.motorSpeed = quantity("MotorSpeed");
        prismatic.maxMotorForce = magnitude("MaxMotorForce");
        // Kept: stored levels were tuned with translation limits scaled like angles, by π/180.
        prismatic.lowerTranslation = quantity("LowerTranslation") * kRadiansPerDegree;
        prismatic.upperTranslation = quantity("UpperTranslation") * kRadiansPerDegree;
        prismatic.enableMotor = lvvalues::truth(element, "EnableMotor");
        prismatic.enableLimit = lvvalues::truth(element, "EnableLimit");
        if (limitsInOrder(prismatic.lowerTranslation, prismatic.upperTranslation, "prismatic")) {
            definition = &prismatic;
        }
        break;
    case kPulley: {
        const gx::GxPoint relativeA = lvvalues::point(element, "GroundAnchorRelativeA");
        const gx::GxPoint relativeB = lvvalues::point(element, "GroundAnchorRelativeB");
        const b2Vec2 originA = bodyA->GetPosition();
        const b2Vec2 originB = bodyB->GetPosition();
        // Ground anchors are offsets from each body's origin, scaled by the convert ratio and
        // divided into metres with y flipped. For example, ratio 1, offset (32, 64), 32 points per
        // meter and origin (0, 0) give (1, -2).
        const b2Vec2 groundA(originA.x + ratio.x * relativeA.x / pointsPerMeter,
                             originA.y - ratio.y * relativeA.y / pointsPerMeter);
        const b2Vec2 groundB(originB.x + ratio.x * relativeB.x / pointsPerMeter,
                             originB.y - ratio.y * relativeB.y / pointsPerMeter);
        if (!lvlimits::isWithinReach(groundA) || !lvlimits::isWithinReach(groundB)) {
            gx::GxLog("LVJoint: pulley %s has a ground anchor beyond Box2D's reach; the joint is not made.",
                      gx::platform::excerpt(uniqueName_).c_str());
            break;
        }
        // A missing ratio would be 0, which no pulley can have: it means the plain 1:1 pulley.
        const float pulleyRatio = lvvalues::has(element, "Ratio") ? quantity("Ratio") : 1.0f;
        // The negated test also refuses a ratio that is not a number.
        if (!(pulleyRatio > kFloatEpsilon)) {
            gx::GxLog("LVJoint: pulley %s needs a positive ratio; the joint is not made.",
                      gx::platform::excerpt(uniqueName_).c_str());
            break;
        }
        pulley.Initialize(bodyA, bodyB, groundA, groundB, anchorA, anchorB, pulleyRatio);
        definition = &pulley;
        break;
    }
    case kGear:
        // createGearJoint makes the joint directly, so definition stays null and the shared
        // creation below is skipped.
        if (b2Joint* gear = createGearJoint(element)) {
            joint_ = gear;
        }
        break;
    case kWheel:
        wheel.Initialize(bodyA, bodyB, anchorA, axisFrom(writtenAxis));
        wheel.motorSpeed = quantity("MotorSpeed");
        wheel.maxMotorTorque = magnitude("MaxTorque");
        // Kept: stored levels write this flag as a number, so "true" reads as 0 and leaves the motor off.
        wheel.enableMotor = lvvalues::number(element, "EnableMotor") != 0.0f;
        b2LinearStiffness(wheel.stiffness, wheel.damping, frequency, damping, bodyA, bodyB);
        definition = &wheel;
        break;
    case kWeld:
        weld.Initialize(bodyA, bodyB, anchorA);
        b2AngularStiffness(weld.stiffness, weld.damping, frequency, damping, bodyA, bodyB);
        definition = &weld;
        break;
    case kRope: {
        // A rope is a distance joint that may slacken to nothing but never stretch past its length.
        distance.bodyA = bodyA;
        distance.bodyB = bodyB;
        // Kept: stored levels place the rope's ends at the bodies' world origins, taken as local anchors.
        distance.localAnchorA = bodyA->GetPosition();
        distance.localAnchorB = bodyB->GetPosition();
        distance.maxLength = magnitude("MaxLength");
        distance.minLength = 0.0f;
        distance.length = distance.maxLength;
        definition = &distance;
        break;
    }
    case kFriction:
        friction.Initialize(bodyA, bodyB, anchorA);
        friction.maxForce = magnitude("MaxForce");
        friction.maxTorque = magnitude("MaxTorque");
        definition = &friction;
        break;
    // An unknown type leaves definition null, so no joint is made.
    default:
        gx::GxLog("Unknown joint type in LevelEditor file.");
        break;
    }
    if (definition != nullptr) {
        definition->collideConnected = lvvalues::truth(element, "CollideConnected");
        joint_ = world_->CreateJoint(definition);
    }
    // This also covers the gear case, so every joint that is made points back at its LVJoint.
    if (joint_ != nullptr) {
        joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    }
}

b2Joint* LVJoint::createGearJoint(gx::GxDictionary* element) {
    // Both coupled joints must already be known to the loader and have Box2D joints; otherwise no
    // gear is made and nothing is logged.
    LVJoint* first = owner_->jointWithUniqueName(lvvalues::text(element, "JointA"));
    LVJoint* second = owner_->jointWithUniqueName(lvvalues::text(element, "JointB"));
    if (first == nullptr || second == nullptr || first->joint_ == nullptr || second->joint_ == nullptr) {
        return nullptr;
    }
    // Box2D gears couple only revolute and prismatic joints and stop the program on any other.
    if (!isGearable(first->joint_) || !isGearable(second->joint_)) {
        gx::GxLog("LVJoint: gear %s couples a joint that is neither revolute nor prismatic; it is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return nullptr;
    }
    if (!turnsADynamicBody(first->joint_) || !turnsADynamicBody(second->joint_)) {
        gx::GxLog("LVJoint: gear %s couples a joint whose second body is not dynamic; it is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return nullptr;
    }
    const float gearRatio =
        lvlimits::quantity(lvvalues::number(element, "Ratio"), "LVJoint " + uniqueName_, "Ratio");
    // A missing Ratio reads as 0 and is refused here, unlike the pulley, which falls back to 1.
    if (gearRatio == 0.0f) {
        gx::GxLog("LVJoint: gear %s needs a non-zero ratio; it is not made.",
                  gx::platform::excerpt(uniqueName_).c_str());
        return nullptr;
    }
    b2GearJointDef gear;
    gear.bodyA = owner_->spriteWithUniqueName(lvvalues::text(element, "ObjectB"))->getBody();
    gear.bodyB = owner_->spriteWithUniqueName(lvvalues::text(element, "ObjectA"))->getBody();
    gear.joint1 = first->joint_;
    gear.joint2 = second->joint_;
    gear.ratio = gearRatio;
    gear.collideConnected = lvvalues::truth(element, "CollideConnected");
    b2Joint* made = world_->CreateJoint(&gear);
    // The links are recorded after creation; destroyBox2dJoint and the destructor undo them from
    // both sides.
    gearedJoints_ = {first, second};
    first->dependentGears_.push_back(this);
    second->dependentGears_.push_back(this);
    return made;
}

// Without an owner nothing happens. During a world step the removal is queued in the shared
// settings, because Box2D does not allow joints to be destroyed while the world is locked;
// otherwise the loader removes the joint at once.
void LVJoint::removeSelf() {
    if (owner_ == nullptr) {
        return;
    }
    if (world_ != nullptr && world_->IsLocked()) {
        LVSettings::sharedInstance()->markObjectForRemoval(this);
        return;
    }
    owner_->removeJoint(this);
}

void LVJoint::detachFromBody() {
    // Used when a body's joints are removed: dependent gears are destroyed, and joint_ is dropped
    // without DestroyJoint, while the destructor is told not to destroy it either.
    destroyDependentGears();
    joint_ = nullptr;
    destroyJointOnRelease_ = false;
}

gx::GxArray* LVJoint::jointsOfBody(b2Body* body) {
    gx::GxArray* joints = gx::GxArray::create();
    // A null body gives an empty list; joints without an LVJoint in their user data are left out.
    for (b2JointEdge* edge = body != nullptr ? body->GetJointList() : nullptr; edge != nullptr; edge = edge->next) {
        if (auto* joint = reinterpret_cast<LVJoint*>(edge->joint->GetUserData().pointer)) {
            joints->addObject(joint);
        }
    }
    return joints;
}

void LVJoint::removeJointsOfBody(b2Body* body) {
    // Removing a joint may release it and change the body's list: work from a retaining list of our own.
    gx::GxArray* joints = jointsOfBody(body);
    joints->retain();
    for (gx::GxObject* object : *joints) {
        auto* joint = static_cast<LVJoint*>(object);
        // Detaching first destroys gears and stops a later release from destroying the Box2D
        // joint; removeSelf then drops the LVJoint through its loader or queues it.
        joint->detachFromBody();
        joint->removeSelf();
    }
    joints->release();
}

void LVJoint::destroyDependentGears() {
    // Copied because each gear's destroyBox2dJoint erases that gear from this list through
    // forgetGearedJoints.
    const std::vector<LVJoint*> gears = dependentGears_;
    for (LVJoint* gear : gears) {
        gear->destroyBox2dJoint();
    }
}

void LVJoint::forgetGearedJoints() {
    // Removes every occurrence of this gear from each coupled joint's list, then forgets both
    // joints.
    for (LVJoint* geared : gearedJoints_) {
        auto& gears = geared->dependentGears_;
        gears.erase(std::remove(gears.begin(), gears.end(), this), gears.end());
    }
    gearedJoints_.clear();
}

void LVJoint::destroyBox2dJoint() {
    // Gears go first so that no gear is left referring to a destroyed joint; the links are cleared
    // even when joint_ is already null.
    destroyDependentGears();
    forgetGearedJoints();
    if (joint_ == nullptr) {
        return;
    }
    // Either body leads to the same world.
    b2Body* body = joint_->GetBodyA() != nullptr ? joint_->GetBodyA() : joint_->GetBodyB();
    body->GetWorld()->DestroyJoint(joint_);
    joint_ = nullptr;
}
