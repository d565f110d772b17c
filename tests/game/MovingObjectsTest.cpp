/*
 * Checks level objects that move other bodies. A parameterised test drives a piston through
 * entries and exits under each flag pairing and watches the motors of the joints on it. Other
 * tests cover a rotation trigger against a moving target, a static one and a missing one; a path
 * trigger whose target has no path; and a push block's side sensors and the run animation they
 * give the hero. Each test builds a stage through LevelObjectWorld, then moves the hero in and out
 * of objects and reads back Box2D state.
 */
#include "game/PathTrigger.h"
#include "game/Piston.h"
#include "game/PushBlock.h"
#include "game/RotationTrigger.h"
#include "tests/game/LevelObjectWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class MovingObjectsTest : public game_test::LevelObjectWorld {
protected:
    static json pistonNode(bool enterOnceOnly, bool exitReset) {
        // The piston is a 1 m sensor box at (4, 1) with no animation and no sounds, so only its
        // motor handling is exercised.
        return objectNode("piston", oruk::sprites::piston::kTag, "LVPistonInfo",
                          {{"enterOnceOnly", enterOnceOnly}, {"exitReset", exitReset}, {"animationName", ""},
                           {"animationTarget", ""}, {"enterSound", ""}, {"exitSound", ""}},
                          b2Vec2(4.0f, 1.0f));
    }

    // A wheel jointed to the piston by a revolute, a prismatic, a wheel and a weld joint, the first
    // three with motors running at 1, 2 and 3 rad/s or m/s.
    std::vector<b2Joint*> motorsOn(b2Body* piston) {
        b2BodyDef definition;
        // Dynamic and free of gravity, so the wheel hangs at (4, 8) and the joints, not a fall,
        // decide what happens to it.
        definition.type = b2_dynamicBody;
        definition.position.Set(4.0f, 8.0f);
        definition.gravityScale = 0.0f;
        b2Body* wheel = world->CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        wheel->CreateFixture(&circle, 1.0f);
        b2RevoluteJointDef revolute;
        revolute.Initialize(piston, wheel, wheel->GetPosition());
        revolute.enableMotor = true;
        revolute.motorSpeed = 1.0f;
        b2PrismaticJointDef prismatic;
        prismatic.Initialize(piston, wheel, wheel->GetPosition(), b2Vec2(0.0f, 1.0f));
        prismatic.enableMotor = true;
        prismatic.motorSpeed = 2.0f;
        b2WheelJointDef wheelJoint;
        wheelJoint.Initialize(piston, wheel, wheel->GetPosition(), b2Vec2(0.0f, 1.0f));
        wheelJoint.enableMotor = true;
        wheelJoint.motorSpeed = 3.0f;
        b2WeldJointDef weld;
        weld.Initialize(piston, wheel, wheel->GetPosition());
        // The weld has no motor; it is there to show the piston passes over joints it cannot
        // reverse.
        return {world->CreateJoint(&revolute), world->CreateJoint(&prismatic), world->CreateJoint(&wheelJoint),
                world->CreateJoint(&weld)};
    }

    static std::vector<float> speeds(const std::vector<b2Joint*>& joints) {
        // The indices follow motorsOn's return order, so these casts hold only for that vector.
        return {static_cast<b2RevoluteJoint*>(joints[0])->GetMotorSpeed(),
                static_cast<b2PrismaticJoint*>(joints[1])->GetMotorSpeed(),
                static_cast<b2WheelJoint*>(joints[2])->GetMotorSpeed()};
    }
};

// One piston flag pairing and the motor directions it should produce as the hero alternately
// enters and leaves.
struct PistonCase {
    const char* name;
    bool enterOnceOnly;
    bool exitReset;
    // The motors' direction after each entry and each exit, in turn: 1 as built, -1 reversed.
    std::vector<float> directions;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const PistonCase& test, std::ostream* out) {
    *out << test.name;
}

class PistonTest : public MovingObjectsTest, public ::testing::WithParamInterface<PistonCase> {};

TEST_P(PistonTest, EntriesAndExitsReverseTheMotorsOfItsJoints) {
    const PistonCase& test = GetParam();
    ASSERT_NE(buildStage({pistonNode(test.enterOnceOnly, test.exitReset)}), nullptr);
    auto* piston = object<oruk::sprites::piston>("piston");
    const std::vector<b2Joint*> joints = motorsOn(piston->getBody());
    for (std::size_t step = 0; step < test.directions.size(); ++step) {
        // Even steps stand the hero at x = 4, inside the piston; odd steps send it home, outside.
        // Directions therefore alternate entry, exit, entry, exit.
        moveHero(step % 2 == 0 ? b2Vec2(4.0f, home.y) : home);
        const float direction = test.directions[step];
        // Each motor keeps its own magnitude and only changes sign: direction -1 expects {-1, -2,
        // -3}.
        EXPECT_EQ(speeds(joints), (std::vector<float>{direction, 2.0f * direction, 3.0f * direction})) << step;
        EXPECT_FALSE(piston->isArmed());
    }
    EXPECT_EQ(joints[3]->GetType(), e_weldJoint) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Pistons, PistonTest,
    ::testing::Values(PistonCase{"EveryEntryWithoutReset", false, false, {-1, -1, 1, 1}},
                      PistonCase{"RunsOneWayWhileOccupied", false, true, {-1, 1, -1, 1}},
                      PistonCase{"FirstEntryOnlyWithReset", true, true, {-1, 1, 1, -1}},
                      PistonCase{"FirstEntryOnly", true, false, {-1, -1, -1, -1}}),
    [](const ::testing::TestParamInfo<PistonCase>& info) { return std::string(info.param.name); });

TEST_F(MovingObjectsTest, ARotationTriggerSpinsItsTargetUnlessTheTargetIsStatic) {
    const int tag = oruk::sprites::rotation::kTag;
    // Triggers at x = 4, 8 and 12 target the wheel (body type 1), the rock (body type 0) and a
    // name no sprite has. Each target sits 8 m above its trigger.
    ASSERT_NE(buildStage({objectNode("spin", tag, "LVRotationInfo", {{"angularVelocity", 2.5f}, {"targetName", "wheel"}},
                                     b2Vec2(4, 1)),
                          objectNode("pin", tag, "LVRotationInfo", {{"angularVelocity", 2.5f}, {"targetName", "rock"}},
                                     b2Vec2(8, 1)),
                          objectNode("lost", tag, "LVRotationInfo", {{"angularVelocity", 2.5f}, {"targetName", "nobody"}},
                                     b2Vec2(12, 1)),
                          objectNode("wheel", 0, "", json::object(), b2Vec2(4, 9), b2Vec2(1, 1), 1, false),
                          objectNode("rock", 0, "", json::object(), b2Vec2(8, 9), b2Vec2(1, 1), 0, false)}),
              nullptr);
    moveHero(b2Vec2(4.0f, home.y), 1);
    EXPECT_FLOAT_EQ(object<LVSprite>("wheel")->getBody()->GetAngularVelocity(), 2.5f);
    moveHero(b2Vec2(8.0f, home.y), 1);
    EXPECT_FLOAT_EQ(object<LVSprite>("rock")->getBody()->GetAngularVelocity(), 0.0f);
    // No assertion follows; this frame only runs the trigger whose target name matches no sprite.
    moveHero(b2Vec2(12.0f, home.y), 1);
}

TEST_F(MovingObjectsTest, APathTriggerStartsOnlyATargetThatHasAPath) {
    ASSERT_NE(buildStage({objectNode("trigger", oruk::sprites::path::kTag, "LVPathInfo", {{"targetName", "block"}},
                                     b2Vec2(4, 1)),
                          objectNode("block", 0, "", json::object(), b2Vec2(4, 9), b2Vec2(1, 1), 1, false)}),
              nullptr);
    // The block was built from a plain node with no path, so entering the trigger must leave its
    // path node null.
    moveHero(b2Vec2(4.0f, home.y), 1);
    EXPECT_EQ(object<LVSprite>("block")->pathNode(), nullptr);
}

TEST_F(MovingObjectsTest, APushBlocksSideSensorsGiveTheHeroItsPushingRun) {
    // A solid 1 m block of body type 2, centred 0.5 m up, so it rests on the floor top at y = 0.
    ASSERT_NE(buildStage({objectNode("block", oruk::sprites::push::kTag, "LVPushInfo", {{"name", "runpush"}},
                                     b2Vec2(6.0f, 0.5f), b2Vec2(1, 1), 2, false)}),
              nullptr);
    auto* block = object<oruk::sprites::push>("block");
    ASSERT_NE(block->leftSensor(), nullptr);
    ASSERT_NE(block->rightSensor(), nullptr);
    // Box2D's boxes hold the polygons' skin: the block's box is 1 m plus the skin on each side.
    const float height = 1.0f + 2.0f * b2_polygonRadius;
    const float edge = 0.5f + b2_polygonRadius;
    struct Sensor {
        b2Fixture* fixture;
        float centreX;
    };
    // Each side sensor is centred on a block edge, with its centroid 0.45 of the block's height
    // above the centre. It is 0.4 wide and 1.8 heights tall, measured from opposite corners 0 and
    // 2 of the box.
    for (const Sensor& sensor : {Sensor{block->leftSensor(), -edge}, Sensor{block->rightSensor(), edge}}) {
        EXPECT_TRUE(sensor.fixture->IsSensor());
        const auto* box = static_cast<const b2PolygonShape*>(sensor.fixture->GetShape());
        EXPECT_NEAR(box->m_centroid.x, sensor.centreX, 1e-5f);
        EXPECT_NEAR(box->m_centroid.y, 0.45f * height, 1e-5f);
        EXPECT_NEAR(box->m_vertices[2].x - box->m_vertices[0].x, 0.4f, 1e-5f);
        EXPECT_NEAR(box->m_vertices[2].y - box->m_vertices[0].y, 1.8f * height, 1e-5f);
    }

    // 1.1 m left of the block's centre puts the hero against its left side and inside the left
    // sensor. That starts pushing, and the block's info name becomes the hero's run animation.
    const b2Vec2 leaning(block->getBody()->GetPosition().x - 1.1f, home.y);
    moveHero(leaning, 1);
    EXPECT_TRUE(block->isPushing());
    EXPECT_EQ(hero->runAnimation(), "runpush");
    // A further 0.6 m left takes the hero out of the sensor, which ends pushing and clears the run
    // animation.
    moveHero(b2Vec2(leaning.x - 0.6f, home.y), 1);
    EXPECT_FALSE(block->isPushing());
    EXPECT_EQ(hero->runAnimation(), "");
}

}  // namespace
