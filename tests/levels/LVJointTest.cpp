/*
 * Loads small levels through LevelLoaderFixture and checks how each document joint type becomes a
 * Box2D joint. It covers which keys feed which settings, how pixel anchors and degrees are
 * converted, and which definitions are refused while an LVJoint object still stays under their
 * name. level puts four dynamic crates in one layer around the given joint list, and joint fills
 * in the keys every joint needs. The later tests remove joints and sprites to check that gears go
 * with the joints they couple before the world steps again.
 */
#include "levels/LVJoint.h"

#include "levels/LVSprite.h"
#include "tests/levels/LevelLoaderFixture.h"

#include <gtest/gtest.h>

namespace {

using levels::test::dynamicBox;
using nlohmann::json;

constexpr float kTolerance = 1e-5f;

class JointTest : public levels::test::LevelLoaderFixture {
protected:
    // Four dynamic crates in a row; A is drawn twice as wide.
    json level(const json& joints) const {
        json sprites = json::array();
        const char* names[] = {"A", "B", "C", "D"};
        for (int index = 0; index < 4; ++index) {
            // Crates sit at x = 100, 200, 300, 400 and y = 120. The dist anchor check below places
            // A at (100, 200) pixels, that is 320 − 120 in the 320-pixel safe frame.
            json texture = {{"Position", {100 + 100 * index, 120}}};
            if (index == 0) {
                texture["Scale"] = {2, 1};
            }
            sprites.push_back(spriteNode(names[index], "crate", texture, dynamicBox()));
        }
        return {{"ScenePreference", {{"SafeFrame", {480, 320}}}},
                {"NODES_INFO", json::array({{{"NodeType", "LVLayer"}, {"Children", sprites}}})},
                {"JOINTS_INFO", joints}};
    }

    static json joint(const char* name, int type, const char* a, const char* b, json keys = json::object()) {
        // The fixed keys overwrite whatever keys held, but emplace keeps a caller's AnchorA or
        // AnchorB, so the (0, 0) anchors are only fallbacks.
        keys["UniqueName"] = name;
        keys["Type"] = type;
        keys["ObjectA"] = a;
        keys["ObjectB"] = b;
        keys.emplace("AnchorA", json::array({0, 0}));
        keys.emplace("AnchorB", json::array({0, 0}));
        return keys;
    }

    // Every kind once, and the gears that must not be made.
    static json allKinds() {
        // Types 0 to 8 are distance, revolute, prismatic, pulley, gear, wheel, weld, rope and
        // friction, and 9 is unknown. gearOfDistance couples a distance joint, gearEarly names
        // "late" before that joint is listed, and missing names a sprite that does not exist, so
        // none of these, nor unknown, gets a Box2D joint.
        return json::array({
            joint("dist", 0, "A", "B", {{"AnchorA", {5, 10}}, {"Frequency", 2}, {"Damping", 0.5}, {"Tag", 9}}),
            joint("rev", 1, "A", "B",
                  {{"LowerAngle", -45}, {"UpperAngle", 45}, {"EnableLimit", true}, {"EnableMotor", true},
                   {"MotorSpeed", 3}, {"MaxTorque", 7}}),
            joint("pri", 2, "C", "D",
                  {{"Axis", {3, 4}}, {"LowerTranslation", -5}, {"UpperTranslation", 10}, {"EnableLimit", true}}),
            joint("pul", 3, "A", "C", {{"GroundAnchorRelativeA", {0, -64}}, {"GroundAnchorRelativeB", {32, -64}}}),
            joint("gear", 4, "A", "C", {{"JointA", "rev"}, {"JointB", "pri"}, {"Ratio", 2}}),
            joint("gearOfDistance", 4, "A", "C", {{"JointA", "dist"}, {"JointB", "pri"}, {"Ratio", 1}}),
            joint("gearEarly", 4, "B", "D", {{"JointA", "late"}, {"JointB", "pri"}, {"Ratio", 1}}),
            joint("wheelTrue", 5, "B", "D", {{"Axis", {0, 2}}, {"EnableMotor", "true"}, {"Frequency", 4}}),
            joint("wheelOne", 5, "B", "D", {{"Axis", {0, 2}}, {"EnableMotor", "1"}}),
            joint("weld", 6, "B", "C", {{"Frequency", 1}, {"Damping", 0.7}}),
            joint("rope", 7, "A", "D", {{"MaxLength", 5}, {"CollideConnected", true}}),
            joint("fric", 8, "C", "D", {{"MaxForce", 3}, {"MaxTorque", 4}}),
            joint("unknown", 9, "A", "B"),
            joint("missing", 0, "A", "nobody"),
            joint("late", 1, "B", "D"),
        });
    }

    b2Joint* box2dJoint(const char* name) {
        LVJoint* joint = loader->jointWithUniqueName(name);
        // Yields null both for an unknown name and for an LVJoint the loader kept without a Box2D
        // joint.
        return joint != nullptr ? joint->getJoint() : nullptr;
    }

    b2Body* body(const char* name) { return loader->spriteWithUniqueName(name)->getBody(); }
};

TEST_F(JointTest, EveryKindTakesItsDocumentValues) {
    build(level(allKinds()));
    // The rope type is expected to come out as a Box2D distance joint.
    const struct {
        const char* name;
        b2JointType type;
    } kinds[] = {{"dist", e_distanceJoint}, {"rev", e_revoluteJoint},  {"pri", e_prismaticJoint},
                 {"pul", e_pulleyJoint},    {"gear", e_gearJoint},     {"wheelTrue", e_wheelJoint},
                 {"weld", e_weldJoint},     {"rope", e_distanceJoint}, {"fric", e_frictionJoint},
                 {"late", e_revoluteJoint}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        b2Joint* made = box2dJoint(kind.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), kind.type);
        // Each Box2D joint's user data must point back at the LVJoint the loader lists under that
        // name.
        EXPECT_EQ(reinterpret_cast<LVJoint*>(made->GetUserData().pointer), loader->jointWithUniqueName(kind.name));
    }
    // No Box2D joint, but an object all the same.
    for (const char* name : {"gearOfDistance", "gearEarly", "unknown", "missing"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(loader->jointWithUniqueName(name), nullptr);
        EXPECT_EQ(box2dJoint(name), nullptr);
    }
    // Eleven joints: the ten checked above plus wheelOne.
    EXPECT_EQ(world->GetJointCount(), 11);

    auto* distance = static_cast<b2DistanceJoint*>(box2dJoint("dist"));
    // (100, 200) + (2 × 5, −1 × 10), in metres.
    EXPECT_NEAR(distance->GetAnchorA().x, 3.4375f, kTolerance);
    EXPECT_NEAR(distance->GetAnchorA().y, 5.9375f, kTolerance);
    // The expected stiffness and damping come from Box2D's own conversion of frequency 2 and
    // damping ratio 0.5 over the two bodies' masses.
    float stiffness = 0.0f;
    float damping = 0.0f;
    b2LinearStiffness(stiffness, damping, 2.0f, 0.5f, body("A"), body("B"));
    EXPECT_GT(stiffness, 0.0f);
    EXPECT_FLOAT_EQ(distance->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(distance->GetDamping(), damping);
    EXPECT_EQ(loader->jointWithUniqueName("dist")->getTag(), 9);
    EXPECT_FALSE(distance->GetCollideConnected());

    auto* revolute = static_cast<b2RevoluteJoint*>(box2dJoint("rev"));
    // Angles in the document are degrees: ±45° is ±π/4 radians.
    EXPECT_NEAR(revolute->GetLowerLimit(), -0.7853982f, kTolerance);
    EXPECT_NEAR(revolute->GetUpperLimit(), 0.7853982f, kTolerance);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_TRUE(revolute->IsMotorEnabled());
    EXPECT_FLOAT_EQ(revolute->GetMotorSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(revolute->GetMaxMotorTorque(), 7.0f);

    auto* prismatic = static_cast<b2PrismaticJoint*>(box2dJoint("pri"));
    EXPECT_NEAR(prismatic->GetUpperLimit(), 0.17453292f, kTolerance) << "scaled like an angle, not by the ratio";
    // -5 and 10 are multiplied by π/180, giving -0.0873 and 0.1745; the axis (3, 4) is normalised
    // to (0.6, 0.8).
    EXPECT_NEAR(prismatic->GetLowerLimit(), -0.08726646f, kTolerance);
    EXPECT_NEAR(prismatic->GetLocalAxisA().x, 0.6f, kTolerance);
    EXPECT_NEAR(prismatic->GetLocalAxisA().y, 0.8f, kTolerance);

    auto* pulley = static_cast<b2PulleyJoint*>(box2dJoint("pul"));
    EXPECT_FLOAT_EQ(pulley->GetRatio(), 1.0f) << "a missing ratio is the plain pulley";
    // Relative ground anchors are in pixels with y pointing down, so (0, -64) lands 2 m above A
    // and (32, -64) lands 1 m to the right of C.
    EXPECT_NEAR(pulley->GetGroundAnchorA().x, body("A")->GetPosition().x, kTolerance);
    EXPECT_NEAR(pulley->GetGroundAnchorA().y, body("A")->GetPosition().y + 2.0f, kTolerance);
    EXPECT_NEAR(pulley->GetGroundAnchorB().x, body("C")->GetPosition().x + 1.0f, kTolerance);
    EXPECT_FALSE(pulley->GetCollideConnected()) << "the document's flag, not the pulley's own default";

    auto* gear = static_cast<b2GearJoint*>(box2dJoint("gear"));
    EXPECT_EQ(gear->GetJoint1(), revolute);
    EXPECT_EQ(gear->GetJoint2(), prismatic);
    EXPECT_FLOAT_EQ(gear->GetRatio(), 2.0f);

    EXPECT_FALSE(static_cast<b2WheelJoint*>(box2dJoint("wheelTrue"))->IsMotorEnabled())
        << "the flag is read as a number";
    EXPECT_TRUE(static_cast<b2WheelJoint*>(box2dJoint("wheelOne"))->IsMotorEnabled());
    // Frequency 4 yields a positive stiffness, and the axis (0, 2) is normalised to unit length.
    EXPECT_GT(static_cast<b2WheelJoint*>(box2dJoint("wheelTrue"))->GetStiffness(), 0.0f);
    EXPECT_NEAR(static_cast<b2WheelJoint*>(box2dJoint("wheelTrue"))->GetLocalAxisA().y, 1.0f, kTolerance);
    EXPECT_GT(static_cast<b2WeldJoint*>(box2dJoint("weld"))->GetStiffness(), 0.0f);

    auto* rope = static_cast<b2DistanceJoint*>(box2dJoint("rope"));
    // The expected maximum length is the document's 5 with no pixel-to-metre scaling.
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 5.0f);
    EXPECT_LE(rope->GetMinLength(), b2_linearSlop) << "slack down to nothing";
    EXPECT_FLOAT_EQ(rope->GetStiffness(), 0.0f);
    EXPECT_EQ(rope->GetLocalAnchorA(), body("A")->GetPosition());
    EXPECT_EQ(rope->GetLocalAnchorB(), body("D")->GetPosition());
    EXPECT_TRUE(rope->GetCollideConnected());

    auto* friction = static_cast<b2FrictionJoint*>(box2dJoint("fric"));
    EXPECT_FLOAT_EQ(friction->GetMaxForce(), 3.0f);
    EXPECT_FLOAT_EQ(friction->GetMaxTorque(), 4.0f);

    // Releasing the loader must destroy every joint and body it created.
    releaseLoader();
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(world->GetBodyCount(), 0);
}

TEST_F(JointTest, CenterOfMassAnchorsAndRefusedDefinitions) {
    // centred sets CenterOfMass, so its AnchorA of (50, 50) is expected to be ignored in favour of
    // each body's world centre.
    build(level(json::array({
        joint("centred", 0, "A", "C", {{"CenterOfMass", true}, {"AnchorA", {50, 50}}}),
        joint("self", 0, "A", "A"),
        joint("crossed", 1, "A", "B", {{"LowerAngle", 30}, {"UpperAngle", -30}}),
        joint("stuckPulley", 3, "A", "C", {{"Ratio", 0}}),
    })));
    auto* centred = static_cast<b2DistanceJoint*>(box2dJoint("centred"));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->GetAnchorA(), body("A")->GetWorldCenter());
    EXPECT_EQ(centred->GetAnchorB(), body("C")->GetWorldCenter());
    // self joins a body to itself, crossed has a lower angle above its upper one, and stuckPulley
    // has ratio 0; none may be made, so centred is the only joint.
    for (const char* name : {"self", "crossed", "stuckPulley"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box2dJoint(name), nullptr);
    }
    EXPECT_EQ(world->GetJointCount(), 1);
}

// Box2D stops the program on a gear whose joints do not each turn a dynamic second body.
TEST_F(JointTest, AGearOfAJointWithAFixedSecondBodyIsNotMade) {
    json document = level(json::array({
        joint("pinned", 1, "A", "D"),
        joint("freeAB", 1, "A", "B"),
        joint("freeBC", 1, "B", "C"),
        joint("pinnedFirst", 4, "A", "C", {{"JointA", "pinned"}, {"JointB", "freeBC"}, {"Ratio", 1}}),
        joint("pinnedSecond", 4, "A", "C", {{"JointA", "freeAB"}, {"JointB", "pinned"}, {"Ratio", 1}}),
        joint("turning", 4, "A", "C", {{"JointA", "freeAB"}, {"JointB", "freeBC"}, {"Ratio", 1}}),
    }));
    // Children[3] is D; type 0 makes its body static, so pinned has a fixed second body.
    document["NODES_INFO"][0]["Children"][3]["PhysicProperties"]["Type"] = 0;
    build(document);
    ASSERT_EQ(body("D")->GetType(), b2_staticBody);
    EXPECT_EQ(box2dJoint("pinnedFirst"), nullptr);
    EXPECT_EQ(box2dJoint("pinnedSecond"), nullptr);
    ASSERT_NE(box2dJoint("turning"), nullptr);
    EXPECT_EQ(box2dJoint("turning")->GetType(), e_gearJoint);
    // A step after loading checks that the gear that was made does not stop the program.
    world->Step(1.0f / 60, 8, 3);
}

TEST_F(JointTest, AGearGoesBeforeTheJointItCouples) {
    build(level(allKinds()));
    LVJoint* gear = loader->jointWithUniqueName("gear");
    // Retained so the gear object outlives the loader dropping it, which lets its getJoint be
    // checked afterwards.
    gear->retain();
    const int joints = world->GetJointCount();
    loader->removeJoint(loader->jointWithUniqueName("rev"));
    EXPECT_EQ(loader->jointWithUniqueName("rev"), nullptr);
    EXPECT_EQ(gear->getJoint(), nullptr);
    // Removing rev destroys the revolute joint and also the gear built on it, so the count falls
    // by two.
    EXPECT_EQ(world->GetJointCount(), joints - 2);
    gear->release();
    // Stepping after the removal must not touch either destroyed joint.
    world->Step(1.0f / 60, 8, 3);
}

TEST_F(JointTest, ARemovedSpriteTakesItsJointsAndTheirGears) {
    build(level(allKinds()));
    loader->spriteWithUniqueName("D")->removeSelf();
    // Popping the autorelease pool releases D before its joints are checked.
    gx::GxPoolManager::sharedPoolManager()->pop();
    // The gear couples B and D through its joints, so it sits on D too.
    for (const char* name : {"pri", "gear", "wheelTrue", "wheelOne", "rope", "fric", "late"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loader->jointWithUniqueName(name), nullptr);
    }
    // dist, rev, pul and weld stay.
    EXPECT_EQ(world->GetJointCount(), 4);
    world->Step(1.0f / 60, 8, 3);
    // After the step, releasing the loader must still clear every remaining joint and body.
    releaseLoader();
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(world->GetBodyCount(), 0);
}

}  // namespace
