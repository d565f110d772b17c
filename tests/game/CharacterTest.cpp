/*
 * Exercises the hero character in a real Box2D world. It checks fixture shapes and body settings
 * after a level is built, the appearance on landing, jumps, double jumps and jetpack thrust,
 * walking and its speed cap, gravity reversal, damage, respawn, the foot ray fan and the particle
 * trail. Most tests build a level through the HeroWorld fixture, then either advance whole frames
 * or call an observer's step directly and read the impulse it returns. Button changes go through
 * the pad notification, so a test can place presses and releases between physics steps. Several
 * tests swap in a local state record and hand the default one back before they end.
 */
#include "game/Character.h"

#include "engine/content/GxParticleSystemQuad.h"
#include "engine/core/GxArray.h"
#include "engine/scene/GxLayer.h"
#include "game/Application.h"
#include "levels/LVSprite.h"
#include "tests/game/HeroWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using oruk::commons::notification::pad::button;
using oruk::sprites::character;

constexpr float kHalfPi = 3.14159265358979323846f / 2.0f;
constexpr float kPi = 3.14159265358979323846f;

class CharacterTest : public game_test::HeroWorld {
protected:
    // Sends a button change straight to the registered pad observers, outside any frame, so the
    // test alone sets the order of presses, releases and physics steps.
    static void press(button pressedButton, bool pressed) {
        oruk::commons::notification::pad::notify(oruk::commons::notification::pad::observers(), pressedButton,
                                                 pressed);
    }
};

TEST_F(CharacterTest, FixturesAreReshapedInPlaceFromTheBodyBox) {
    // Builds a level with no floor and the hero high up, so only the state right after the build
    // is read.
    character* hero = buildLevel({heroNode(0.0f, 100.0f)});
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->isReady());
    b2Fixture* body = hero->fixtureNamed("body");
    b2Fixture* foot = hero->fixtureNamed("foot");
    b2Fixture* sensor = hero->fixtureNamed("sensor");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(sensor, nullptr);

    // Vertex 2 of a Box2D box is its upper-right corner. With the centroid at y 0.125 and that
    // corner at (0.5, 0.875), the box is 1 m wide and 1.5 m tall, spanning y from -0.625 to 0.875
    // around the body origin.
    auto* box = static_cast<b2PolygonShape*>(body->GetShape());
    EXPECT_FLOAT_EQ(box->m_centroid.x, 0.0f);
    EXPECT_FLOAT_EQ(box->m_centroid.y, 0.125f);
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 0.5f);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.125f + 0.75f);
    // The foot circle sits 0.5 m below the origin with radius 0.55, so its lowest point is 1.05 m
    // down. That is the height HeroStart's Standing case and its final position check use.
    auto* circle = static_cast<b2CircleShape*>(foot->GetShape());
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.0f);
    EXPECT_FLOAT_EQ(circle->m_p.y, -0.5f);
    EXPECT_FLOAT_EQ(circle->m_radius, 0.55f);
    // The sensor square is centred 1 m down with its upper-right corner at (0.5, -0.5), so it is 1
    // m on each side and spans y from -1.5 to -0.5.
    auto* square = static_cast<b2PolygonShape*>(sensor->GetShape());
    EXPECT_FLOAT_EQ(square->m_centroid.y, -1.0f);
    EXPECT_FLOAT_EQ(square->m_vertices[2].x, 0.5f);
    EXPECT_FLOAT_EQ(square->m_vertices[2].y, -0.5f);
    EXPECT_TRUE(sensor->IsSensor());

    // All three fixtures take the same friction and density from the default state record.
    const LVCharacterStateInfo& defaults = character::defaultStateInfo();
    for (b2Fixture* fixture : {body, foot, sensor}) {
        EXPECT_FLOAT_EQ(fixture->GetFriction(), defaults.friction);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), defaults.density);
    }
    b2Body* physics = hero->getBody();
    EXPECT_FLOAT_EQ(physics->GetGravityScale(), 5.0f);
    EXPECT_FLOAT_EQ(physics->GetLinearDamping(), 2.3f);
    EXPECT_TRUE(physics->IsBullet());
    EXPECT_TRUE(physics->IsFixedRotation());
    EXPECT_FALSE(physics->IsSleepingAllowed());
    // Box2D gives a dynamic body a mass of 1 when its fixtures add up to none. The jump and walk
    // formulas below multiply this mass in.
    EXPECT_FLOAT_EQ(physics->GetMass(), 1.0f) << "no density: Box2D's unit mass";
    // The hero stays invisible until the appearance on landing, as HeroStart checks.
    EXPECT_FALSE(hero->isVisible());
}

// A hero whose sheet lacks a fixture stays inert and says which one, instead of reading through null.
class MissingFixture : public CharacterTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MissingFixture, LeavesTheHeroInertWithALogLine) {
    testing::internal::CaptureStdout();
    // heroFixtures builds a sheet holding only the named fixtures. Each parameter lists two of the
    // three, so exactly one is missing. Stdout is captured around the build so the log can be
    // searched afterwards.
    character* hero = buildLevel({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 64.0f, heroFixtures(GetParam()))});
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->isReady());
    std::string missing;
    // Finds the one name absent from the parameter; the log must mention it as "fixture <name>".
    for (const char* name : {"body", "foot", "sensor"}) {
        if (std::find(GetParam().begin(), GetParam().end(), name) == GetParam().end()) {
            missing = name;
        }
    }
    EXPECT_NE(log.find("fixture " + missing), std::string::npos) << log;
    // Thirty frames show the inert hero neither starts acting nor shows itself later on.
    for (int count = 0; count < 30; ++count) {
        frame(hero);
    }
    EXPECT_FALSE(hero->mayAct());
    EXPECT_FALSE(hero->isVisible()) << "no appearance either";
}

INSTANTIATE_TEST_SUITE_P(Sheets, MissingFixture,
                         ::testing::Values(std::vector<std::string>{"foot", "sensor"},
                                           std::vector<std::string>{"body", "sensor"},
                                           std::vector<std::string>{"body", "foot"}),
                         [](const auto& info) {
                             // Names each instance after its missing fixture: the sheet {"foot",
                             // "sensor"} becomes Without_body.
                             for (const char* part : {"body", "foot", "sensor"}) {
                                 if (std::find(info.param.begin(), info.param.end(), part) == info.param.end()) {
                                     return std::string("Without_") + part;
                                 }
                             }
                             return std::string("Whole");
                         });

// Where the level places the hero, its body's middle above the floor's top in metres: high in the air,
// just above the ground and standing on it (its foot circle reaches 1.05 m below the middle).
struct StartHeight {
    const char* name;
    float metres;
};

class HeroStart : public CharacterTest, public ::testing::WithParamInterface<StartHeight> {};

TEST_P(HeroStart, ShowsItselfWithTheAppearanceOnTheGroundAndThenMayAct) {
    // Metres are turned into level units at 32 per metre, so 3 m becomes 96.
    character* hero = buildLevel({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, GetParam().metres * 32.0f)});
    ASSERT_NE(hero, nullptr);
    // Even the Standing case is in the fall state after its first frame.
    frame(hero);
    EXPECT_EQ(hero->walkObserver().stateMachine().current(), oruk::character::state::fall);
    int frames = 0;
    // Waits at most 300 frames for the landing to make the hero visible.
    while (!hero->isVisible() && frames++ < 300) {
        frame(hero);
    }
    ASSERT_TRUE(hero->isVisible()) << "landed";
    // While the respawn animation plays, the audio node's character loop index is the appearance
    // loop.
    EXPECT_EQ(audioNode->getCharacterLoopIndex(), oruk::character::state::appearanceLoop);
    ASSERT_NE(hero->currentAnimation(), nullptr);
    EXPECT_EQ(hero->currentAnimation()->animationName, "respawn");
    EXPECT_FALSE(hero->mayAct()) << "input waits for the appearance's end";
    // A right press during the appearance must not start the walk. It is released again so the
    // button is not left held for the rest of the test.
    press(oruk::commons::notification::pad::right, true);
    EXPECT_FALSE(hero->walkObserver().active);
    press(oruk::commons::notification::pad::right, false);

    // Once settle succeeds, the state must read wait and the body's middle must rest 1.05 m above
    // the floor, the foot circle's reach, within 2 cm.
    ASSERT_TRUE(settle(hero));
    frame(hero);
    EXPECT_EQ(hero->walkObserver().stateMachine().current(), oruk::character::state::wait);
    EXPECT_NEAR(hero->getBody()->GetPosition().y, 1.05f, 0.02f) << "stands on its foot circle";
}

INSTANTIATE_TEST_SUITE_P(Heights, HeroStart,
                         ::testing::Values(StartHeight{"HighInTheAir", 3.0f}, StartHeight{"JustAbove", 1.3f},
                                           StartHeight{"Standing", 1.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, JumpOnFlatGroundGivesOneImpulseOfTheDefaults) {
    character* hero = standingHero();
    const float mass = hero->getBody()->GetMass();
    press(oruk::commons::notification::pad::jump, true);
    bool doubleJump = true;
    bool takeOff = false;
    // The step takes both flags by reference and updates them: a ground jump clears doubleJump and
    // sets takeOff. With normal (0, 1) and mass 1, the expected impulse is 1 × 0.68 × 8.7 × (1 × 5
    // × 1) × 1 = 29.58.
    const b2Vec2 impulse = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 1.0f), kStep);
    EXPECT_EQ(impulse.x, 0.0f);
    EXPECT_EQ(impulse.y, 1.0f * 0.68f * 8.7f * (mass * 5.0f * 1.0f) * 1.0f);
    EXPECT_FALSE(doubleJump);
    EXPECT_TRUE(takeOff);
    // A second step with the same button still down returns zero, so one press gives one impulse.
    const b2Vec2 held = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 1.0f), kStep);
    EXPECT_EQ(held.y, 0.0f) << "holding the button gives no more";
    press(oruk::commons::notification::pad::jump, false);
}

TEST_F(CharacterTest, DoubleJumpAddsItsImpulseOnceAfterALanding) {
    character* hero = standingHero();
    const float mass = hero->getBody()->GetMass();
    press(oruk::commons::notification::pad::jump, true);
    // One frame with the button down starts the jump. The loop then waits up to 60 frames for the
    // feet to leave the ground.
    frame(hero);
    press(oruk::commons::notification::pad::jump, false);
    int frames = 0;
    while (hero->jumpObserver().onGround && frames++ < 60) {
        frame(hero);
    }
    ASSERT_FALSE(hero->jumpObserver().onGround) << "airborne";
    // Rising at 2 m/s, under the limit of 10 that the next test checks, so the double jump may
    // fire at once.
    hero->getBody()->SetLinearVelocity(b2Vec2(0.0f, 2.0f));
    // A fresh press in the air arms the double jump.
    press(oruk::commons::notification::pad::jump, true);
    EXPECT_TRUE(hero->jumpObserver().armed);
    bool doubleJump = false;
    bool takeOff = true;
    // The double jump ignores the zero normal passed here. It sets doubleJump, clears takeOff and,
    // with mass 1, gives 0.68 × 10 × 5 × 1 = 34.
    const b2Vec2 impulse = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 0.0f), kStep);
    EXPECT_TRUE(doubleJump);
    EXPECT_FALSE(takeOff);
    EXPECT_EQ(impulse.y, 0.68f * 10.0f * (5.0f * mass) * 1.0f);
    EXPECT_FALSE(hero->jumpObserver().armed);
    press(oruk::commons::notification::pad::jump, false);
    // Once spent, another press does not arm it again until the hero lands.
    press(oruk::commons::notification::pad::jump, true);
    EXPECT_FALSE(hero->jumpObserver().armed) << "spent until the next landing";
}

TEST_F(CharacterTest, DoubleJumpWaitsWhileRisingFasterThanTheLimit) {
    character* hero = standingHero();
    // The flags are set by hand: off the ground with landed set, which a press needs in order to
    // arm the double jump.
    hero->jumpObserver().onGround = false;
    hero->jumpObserver().landed = true;
    press(oruk::commons::notification::pad::jump, true);
    ASSERT_TRUE(hero->jumpObserver().armed);
    // 12 m/s upward is above the limit of 10, so the step holds the impulse back and the double
    // jump stays armed.
    hero->getBody()->SetLinearVelocity(b2Vec2(0.0f, 12.0f));
    bool doubleJump = false;
    bool takeOff = false;
    const b2Vec2 impulse = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 0.0f), kStep);
    EXPECT_EQ(impulse.y, 0.0f);
    EXPECT_TRUE(hero->jumpObserver().armed) << "stays armed until slower than 10";
}

// How the jump button is worked around the physics steps.
enum class JumpPress { releasedInTheSameFrame, releasedAFrameLater, held };

// One parameter: how the counted press is worked and whether the hero is already airborne when it
// begins.
struct JumpPressCase {
    const char* name;
    JumpPress press;
    bool inTheAir;
};

class JumpPressTest : public CharacterTest, public ::testing::WithParamInterface<JumpPressCase> {
protected:
    // More upward speed in one frame than anything but a jump or a double jump gives, in m/s.
    static constexpr float kJumpSpeedGain = 10.0f;
    // Long enough for a held button to give a second jump if it wrongly did.
    static constexpr int kWatchedFrames = 30;

    // One physics frame; whether it jumped.
    bool jumpedIn(character* hero) {
        // Compares the vertical speed across exactly one frame, so a jump that lands inside that
        // frame is counted once.
        const float before = hero->getBody()->GetLinearVelocity().y;
        frame(hero);
        return hero->getBody()->GetLinearVelocity().y - before > kJumpSpeedGain;
    }
};

// Each press gives one jump on the ground, one double jump in the air, however short or long it is:
// a tap between two physics steps is not lost, and holding gives no more.
TEST_P(JumpPressTest, GivesOneJumpWhateverItsLength) {
    character* hero = standingHero();
    // In the air variant, a first jump is made and released. Then up to 60 frames pass until the
    // hero is off the ground and rising no faster than 5 m/s, below the double jump's limit of 10,
    // with landed still set so the coming press can arm it.
    if (GetParam().inTheAir) {
        press(oruk::commons::notification::pad::jump, true);
        ASSERT_TRUE(jumpedIn(hero));
        press(oruk::commons::notification::pad::jump, false);
        // Airborne, and slow enough for the double jump to fire at once.
        int frames = 0;
        while ((hero->jumpObserver().onGround || hero->getBody()->GetLinearVelocity().y > 5.0f) && frames++ < 60) {
            frame(hero);
        }
        ASSERT_FALSE(hero->jumpObserver().onGround);
        ASSERT_TRUE(hero->jumpObserver().landed);
    }
    // Only the press below is counted; the air variant's first jump is asserted on its own.
    int jumps = 0;
    press(oruk::commons::notification::pad::jump, true);
    switch (GetParam().press) {
        // Pressed and released with no physics step between, the tap must still be seen by the
        // next step.
        case JumpPress::releasedInTheSameFrame:
            press(oruk::commons::notification::pad::jump, false);
            break;
        // The first frame is counted here while the button is held, and the button is released
        // after it.
        case JumpPress::releasedAFrameLater:
            jumps += jumpedIn(hero) ? 1 : 0;
            press(oruk::commons::notification::pad::jump, false);
            break;
        // The button stays down through all watched frames and is released only after them.
        case JumpPress::held:
            break;
    }
    // Across the watched frames (31 frames for releasedAFrameLater) exactly one jump may show.
    for (int watched = 0; watched < kWatchedFrames; ++watched) {
        jumps += jumpedIn(hero) ? 1 : 0;
    }
    press(oruk::commons::notification::pad::jump, false);
    EXPECT_EQ(jumps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PressesAndPlaces, JumpPressTest,
    ::testing::Values(JumpPressCase{"TapOnTheGround", JumpPress::releasedInTheSameFrame, false},
                      JumpPressCase{"PressForAFrameOnTheGround", JumpPress::releasedAFrameLater, false},
                      JumpPressCase{"HoldOnTheGround", JumpPress::held, false},
                      JumpPressCase{"TapInTheAir", JumpPress::releasedInTheSameFrame, true},
                      JumpPressCase{"PressForAFrameInTheAir", JumpPress::releasedAFrameLater, true},
                      JumpPressCase{"HoldInTheAir", JumpPress::held, true}),
    [](const ::testing::TestParamInfo<JumpPressCase>& info) { return info.param.name; });

// A jetpack tapped between two physics steps thrusts for that one step, then no more.
TEST_F(CharacterTest, AJetpackTappedBetweenTwoStepsThrustsOnce) {
    character* hero = standingHero();
    // A copy of the defaults with only the jetpack turned on; the hero is given only its address.
    LVCharacterStateInfo jetpack = character::defaultStateInfo();
    jetpack.jetPacked = true;
    hero->setStateInfo(&jetpack);
    // Press and release both happen before either step, so the tap lies wholly between two steps.
    press(oruk::commons::notification::pad::jump, true);
    press(oruk::commons::notification::pad::jump, false);
    bool doubleJump = false;
    bool takeOff = false;
    const b2Vec2 tapped = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 0.0f), kStep);
    const b2Vec2 after = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 0.0f), kStep);
    EXPECT_GT(tapped.y, 0.0f);
    EXPECT_EQ(after.y, 0.0f);
    // Hands the default record back before the local copy goes out of scope.
    hero->setStateInfo(&character::defaultStateInfo());
}

struct WalkCase {
    const char* name;
    float velocityX;
    bool capped;
};

class WalkOnFlatGround : public CharacterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkOnFlatGround, GivesTheImpulseOrCapsTheForwardSpeed) {
    character* hero = standingHero();
    press(oruk::commons::notification::pad::right, true);
    ASSERT_TRUE(hero->walkObserver().active);
    ASSERT_FALSE(hero->isFlipX());
    b2Body* body = hero->getBody();
    // The speed is set straight on the body just before the step, with no frame between.
    const b2Vec2 velocity(GetParam().velocityX, 0.0f);
    body->SetLinearVelocity(velocity);
    const b2Vec2 normal(0.0f, 1.0f);
    // The walk step runs with the flat ground normal (0, 1); its other arguments are left empty or
    // false here.
    const b2Vec2 impulse = hero->walkObserver().step(false, "", false, normal, kStep);

    // k is the mass times 5, which is 5 for mass 1.
    const float k = body->GetMass() * 5.0f;
    // The forward speed as the walk measures it: the velocity along the ground turned a quarter.
    const b2Vec2 turned(std::cos(kHalfPi) * velocity.x - std::sin(kHalfPi) * velocity.y,
                        std::sin(kHalfPi) * velocity.x + std::cos(kHalfPi) * velocity.y);
    // For 20 m/s the quarter turn maps (20, 0) to about (0, 20), so forward is 20.
    const float forward = turned.Length();
    // When capped, no impulse is given and the velocity is scaled down to the cap. For 20 m/s this
    // is 20 × 16.98 / 20 = 16.98; at exactly the cap the factor is 16.98 / 16.98.
    if (GetParam().capped) {
        EXPECT_EQ(impulse.x, 0.0f);
        EXPECT_EQ(impulse.y, 0.0f);
        EXPECT_EQ(body->GetLinearVelocity().x, velocity.x * 16.98f / forward);
        EXPECT_NEAR(body->GetLinearVelocity().x, 16.98f, 1e-4f);
    } else {
        // When slow, the impulse has length 5 × 10 × 1.5 × kStep × 1 and points along the ground
        // normal turned by -1.3 quarter turns, about -117°. That turns (0, 1) into about (0.891,
        // -0.454), and the velocity is left as set.
        const float magnitude = k * (1.0f + 9.0f) * 1.5f * kStep * 1.0f;
        const float angle = -(1.3f * kHalfPi);
        EXPECT_EQ(impulse.x, magnitude * (std::cos(angle) * normal.x - std::sin(angle) * normal.y));
        EXPECT_EQ(impulse.y, magnitude * (std::sin(angle) * normal.x + std::cos(angle) * normal.y));
        EXPECT_GT(impulse.x, 0.0f) << "forward";
        EXPECT_LT(impulse.y, 0.0f) << "and into the ground";
        EXPECT_EQ(body->GetLinearVelocity().x, velocity.x);
    }
    press(oruk::commons::notification::pad::right, false);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkOnFlatGround,
                         ::testing::Values(WalkCase{"slow", 5.0f, false}, WalkCase{"atTheCap", 16.98f, true},
                                           WalkCase{"overTheCap", 20.0f, true}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST_F(CharacterTest, WalkingDropsTheGripAndFacesTheLastHeldDirection) {
    character* hero = standingHero();
    // Walking sets the body fixture's friction to 0; releasing every direction sets it to 10.
    press(oruk::commons::notification::pad::right, true);
    EXPECT_FALSE(hero->isFlipX());
    EXPECT_EQ(hero->fixtureNamed("body")->GetFriction(), 0.0f);
    // Pressing left while right is held turns the hero. Letting go of left turns it back to right,
    // and the walk stays active until right is released too.
    press(oruk::commons::notification::pad::left, true);
    EXPECT_TRUE(hero->isFlipX());
    press(oruk::commons::notification::pad::left, false);
    EXPECT_FALSE(hero->isFlipX()) << "back to the direction still held";
    EXPECT_TRUE(hero->walkObserver().active);
    press(oruk::commons::notification::pad::right, false);
    EXPECT_FALSE(hero->walkObserver().active);
    EXPECT_EQ(hero->fixtureNamed("body")->GetFriction(), 10.0f);
}

TEST_F(CharacterTest, InputIsIgnoredWhileTheLevelIsStopped) {
    character* hero = standingHero();
    // With levelRunning cleared, left and jump presses change neither the walk, the facing nor the
    // jump state.
    application->getContext().levelRunning = false;
    press(oruk::commons::notification::pad::left, true);
    EXPECT_FALSE(hero->walkObserver().active);
    EXPECT_FALSE(hero->isFlipX());
    press(oruk::commons::notification::pad::jump, true);
    EXPECT_FALSE(hero->jumpObserver().active);
}

// A release is taken even while the hero may not act: a jetpack let go during the pause gives no more
// thrust once play goes on.
TEST_F(CharacterTest, AJetpackLetGoWhileTheLevelIsStoppedThrustsNoMore) {
    character* hero = standingHero();
    LVCharacterStateInfo jetpack = character::defaultStateInfo();
    jetpack.jetPacked = true;
    hero->setStateInfo(&jetpack);
    press(oruk::commons::notification::pad::jump, true);
    ASSERT_TRUE(hero->jumpObserver().active);
    // The release arrives while the level is stopped and must still clear the jump's active flag.
    // The step after play resumes then gives zero thrust.
    application->getContext().levelRunning = false;
    press(oruk::commons::notification::pad::jump, false);
    application->getContext().levelRunning = true;
    EXPECT_FALSE(hero->jumpObserver().active);
    bool doubleJump = false;
    bool takeOff = false;
    const b2Vec2 thrust = hero->jumpObserver().step(doubleJump, takeOff, b2Vec2(0.0f, 0.0f), kStep);
    EXPECT_EQ(thrust.x, 0.0f);
    EXPECT_EQ(thrust.y, 0.0f);
    hero->setStateInfo(&character::defaultStateInfo());
}

// Without gravity the air has no up: the walk gives nothing rather than a direction of NaN.
struct WeightlessCase {
    const char* name;
    b2Vec2 gravity;
    float gravityScale;
};

class Weightless : public CharacterTest, public ::testing::WithParamInterface<WeightlessCase> {};

TEST_P(Weightless, WalkInTheAirGivesAFiniteImpulse) {
    character* hero = standingHero();
    press(oruk::commons::notification::pad::right, true);
    // World gravity and the record's gravity scale are changed after the walk has started; either
    // one being zero leaves no up direction.
    world->SetGravity(GetParam().gravity);
    LVCharacterStateInfo record = character::defaultStateInfo();
    record.gravityScale = GetParam().gravityScale;
    hero->setStateInfo(&record);
    hero->getBody()->SetLinearVelocity(b2Vec2(3.0f, 1.0f));
    // With a zero ground normal and no gravity, the step must return exactly zero rather than NaN.
    const b2Vec2 impulse = hero->walkObserver().step(false, "", false, b2Vec2(0.0f, 0.0f), kStep);
    EXPECT_TRUE(std::isfinite(impulse.x) && std::isfinite(impulse.y));
    EXPECT_EQ(impulse.x, 0.0f);
    EXPECT_EQ(impulse.y, 0.0f);
    // Five frames then show the body's position stays valid.
    for (int count = 0; count < 5; ++count) {
        frame(hero);
    }
    EXPECT_TRUE(hero->getBody()->GetPosition().IsValid());
    press(oruk::commons::notification::pad::right, false);
}

// One case zeroes the world's gravity; the other keeps world gravity (0, -10) but sets the hero's
// scale to 0.
INSTANTIATE_TEST_SUITE_P(Gravities, Weightless,
                         ::testing::Values(WeightlessCase{"noWorldGravity", b2Vec2(0.0f, 0.0f), 5.0f},
                                           WeightlessCase{"zeroGravityScale", b2Vec2(0.0f, -10.0f), 0.0f}),
                         [](const ::testing::TestParamInfo<WeightlessCase>& info) { return info.param.name; });

TEST_F(CharacterTest, GravityZonesTurnTheHeroOnceEachWayOfTheSign) {
    character* hero = standingHero();
    LVCharacterStateInfo reversed = character::defaultStateInfo();
    reversed.gravityScale = -5.0f;
    LVCharacterStateInfo reversedAgain = character::defaultStateInfo();
    reversedAgain.gravityScale = -3.0f;
    const float angle = hero->getBody()->GetAngle();
    const bool flipped = hero->isFlipX();

    // setStateInfo applies the gravity scale to the body at once, but the turn waits for the next
    // step. The first negative scale turns the body by π and flips its facing.
    hero->setStateInfo(&reversed);
    EXPECT_EQ(hero->getBody()->GetGravityScale(), -5.0f);
    hero->step(kStep);
    EXPECT_FLOAT_EQ(hero->getBody()->GetAngle(), angle + kPi);
    EXPECT_NE(hero->isFlipX(), flipped);
    // A second step with the same record turns nothing more.
    hero->step(kStep);
    EXPECT_FLOAT_EQ(hero->getBody()->GetAngle(), angle + kPi) << "once";

    // A different negative scale keeps the sign, so there is no second turn.
    hero->setStateInfo(&reversedAgain);
    hero->step(kStep);
    EXPECT_FLOAT_EQ(hero->getBody()->GetAngle(), angle + kPi) << "still reversed: no second turn";
    EXPECT_NE(hero->isFlipX(), flipped);

    // Going back to a positive scale turns another π. The angle reads angle + 2π because Box2D
    // does not wrap it.
    hero->setStateInfo(&character::defaultStateInfo());
    hero->step(kStep);
    EXPECT_FLOAT_EQ(hero->getBody()->GetAngle(), angle + 2.0f * kPi);
    EXPECT_EQ(hero->isFlipX(), flipped);
}

TEST_F(CharacterTest, TiltTurnsTheJumpAgainstTheMotion) {
    character* hero = standingHero();
    LVCharacterStateInfo tilted = character::defaultStateInfo();
    // walkInclinaisonMax 0.01 makes the expected angles small: 16.98 × 1 × 0.01 = 0.1698 rad for
    // forward motion, its negative for backward motion and 0 at rest.
    tilted.walkInclinaisonMax = 0.01f;
    hero->setStateInfo(&tilted);
    const b2Vec2 up(0.0f, 1.0f);
    struct {
        float velocityX;
        float angle;
    } cases[] = {{4.0f, 16.98f * 1.0f * 0.01f}, {-4.0f, 16.98f * -1.0f * 0.01f}, {0.0f, 0.0f}};
    for (const auto& tiltCase : cases) {
        hero->getBody()->SetLinearVelocity(b2Vec2(tiltCase.velocityX, 0.0f));
        // With up (0, 1), the impulse is the unit vector (sin a, cos a), about (0.169, 0.986) at 4
        // m/s. The expected angle uses the speed's sign, 1 or -1, not its size.
        const b2Vec2 impulse = hero->tiltImpulse(up);
        EXPECT_EQ(impulse.x, std::sin(tiltCase.angle)) << tiltCase.velocityX;
        EXPECT_EQ(impulse.y, std::cos(tiltCase.angle)) << tiltCase.velocityX;
    }
}

TEST_F(CharacterTest, DamageFloorsTheLifeAtZeroAndADeadHeroGetsNoImpulse) {
    character* hero = standingHero();
    struct {
        float life;
        float damage;
        float left;
    } cases[] = {{2.0f, 3.0f, 0.0f}, {5.0f, 3.0f, 2.0f}, {3.0f, 3.0f, 0.0f}};
    // Each case sets the life and then applies the damage: 2 - 3 floors to 0, 5 - 3 leaves 2, and
    // 3 - 3 reaches 0 exactly.
    for (const auto& damageCase : cases) {
        hero->info()->life = damageCase.life;
        hero->damage(damageCase.damage);
        EXPECT_EQ(hero->life(), damageCase.left) << damageCase.life << " - " << damageCase.damage;
    }
    // The last case leaves the hero dead, so a jump forced active must add no vertical speed in
    // the next step.
    ASSERT_EQ(hero->life(), 0.0f);
    hero->getBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    hero->jumpObserver().active = true;
    hero->step(kStep);
    EXPECT_EQ(hero->getBody()->GetLinearVelocity().y, 0.0f);
}

TEST_F(CharacterTest, RespawnsBesideTheCheckpointOnTheSideItFaces) {
    character* hero = buildLevel({heroNode(0.0f, 100.0f)});
    ASSERT_NE(hero, nullptr);
    // Respawning at a checkpoint at (10, 2) while facing right places the body at (9, 3), 1 m
    // behind and 1 m up. With the flip set it lands at (11, 3) and faces the other way.
    hero->respawnAt(b2Vec2(10.0f, 2.0f), false);
    EXPECT_EQ(hero->getBody()->GetPosition(), b2Vec2(9.0f, 3.0f));
    EXPECT_FALSE(hero->isFlipX());
    hero->respawnAt(b2Vec2(10.0f, 2.0f), true);
    EXPECT_EQ(hero->getBody()->GetPosition(), b2Vec2(11.0f, 3.0f));
    EXPECT_TRUE(hero->isFlipX());
}

// The ground normal from the ray fan, as the hero's step reads it.
struct GroundCase {
    const char* name;
    float floorStart;  // metres; the hero stands at x = 0
    bool reversedGravity;
    // Bounds on how many of the fan's rays hit, checked against the six rays cast.
    std::size_t minimumHits;
    std::size_t maximumHits;
};

class GroundNormal : public CharacterTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundNormal, IsTheMeanOfTheHitNormals) {
    const GroundCase& ground = GetParam();
    LVCharacterStateInfo reversed = character::defaultStateInfo();
    reversed.gravityScale = -5.0f;
    // The reversed case puts a ceiling in place of a floor and gives the hero the record with
    // gravity scale -5, so gravity pulls it up toward the ceiling.
    const nlohmann::json floor = ground.reversedGravity ? floorNode(6.0f, -10.0f, 10.0f, "ceiling")
                                                        : floorNode(0.0f, ground.floorStart, 10.0f);
    character* hero = buildLevel({floor, heroNode(0.0f, 3.0f * 32.0f)});
    ASSERT_NE(hero, nullptr);
    // setMayAct is forced on so the ground is read without waiting for the appearance.
    hero->setMayAct(true);
    if (ground.reversedGravity) {
        hero->setStateInfo(&reversed);
    }
    // 120 frames let the hero come to rest on the floor or the ceiling.
    for (int count = 0; count < 120; ++count) {
        frame(hero);
    }
    // The mean normal reads (0, 1) in both gravities, even though the reversed case's raw hit
    // normal from the ceiling has y -1.
    const b2Vec2 normal = hero->footListener().averageNormal();
    EXPECT_FLOAT_EQ(normal.x, 0.0f);
    EXPECT_FLOAT_EQ(normal.y, 1.0f);
    const oruk::contact::informations* fan = hero->footListener().lastFan();
    ASSERT_NE(fan, nullptr);
    // The fan casts six rays. On flat ground all six hit; with the floor starting 0.1 m left of
    // the hero's middle, only two to four do.
    EXPECT_EQ(fan->rayStarts().size(), 6u);
    EXPECT_GE(fan->hitNormals().size(), ground.minimumHits);
    EXPECT_LE(fan->hitNormals().size(), ground.maximumHits);
    if (ground.reversedGravity) {
        // Under reversed gravity, the rays start below their ends and the first ray starts to the
        // right of the last.
        EXPECT_LT(fan->rayStarts().front().y, fan->rayEnds().front().y) << "rays run upward";
        EXPECT_GT(fan->rayStarts().front().x, fan->rayStarts().back().x) << "from the right edge";
        EXPECT_FLOAT_EQ(fan->hitNormals().front().y, -1.0f) << "the ceiling faces down";
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundNormal,
                         ::testing::Values(GroundCase{"flat", -10.0f, false, 6, 6},
                                           GroundCase{"halfOverAnEdge", -0.1f, false, 2, 4},
                                           GroundCase{"reversedGravity", -10.0f, true, 6, 6}),
                         [](const ::testing::TestParamInfo<GroundCase>& info) { return info.param.name; });

TEST_F(CharacterTest, InTheAirOrPassingThroughTheNormalIsZero) {
    // The hero starts 6 m up, and before any frame its feet report no ground.
    character* hero = buildLevel({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 6.0f * 32.0f)});
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->footListener().averageNormal(), b2Vec2(0.0f, 0.0f)) << "in the air";
    ASSERT_TRUE(settle(hero));
    // While passing through, the normal is zero and no fan is kept at all.
    hero->setPassThrough(true);
    EXPECT_EQ(hero->footListener().averageNormal(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(hero->footListener().lastFan(), nullptr) << "no rays are cast";
}

// A hero carried to no number, where Box2D holds no place, casts no ray through it (Box2D stops the
// program on one): its feet find no ground.
TEST_F(CharacterTest, AHeroAtNoNumberCastsNoRay) {
    character* hero = standingHero();
    ASSERT_NE(hero, nullptr);
    const float noNumber = std::numeric_limits<float>::quiet_NaN();
    hero->getBody()->SetTransform(b2Vec2(noNumber, noNumber), 0.0f);
    // The fan still exists after the NaN position, but it has no hits and the normal is zero.
    EXPECT_EQ(hero->footListener().averageNormal(), b2Vec2(0.0f, 0.0f));
    ASSERT_NE(hero->footListener().lastFan(), nullptr);
    EXPECT_TRUE(hero->footListener().lastFan()->hitNormals().empty());
}

// The trail follows the hero's feet with a lag and its particles grow with the hero's speed.
TEST_F(CharacterTest, ParticleTrailFollowsTheFeetAndGrowsWithSpeed) {
    character* hero = buildLevel({heroNode(100.0f, 200.0f)});
    ASSERT_NE(hero, nullptr);
    gx::GxNode* trail = nullptr;
    gx::GxParticleSystemQuad* particles = nullptr;
    // Looks through the layer's children for a node holding exactly one particle system and takes
    // it as the trail.
    for (gx::GxObject* child : *hero->layer()->getChildren()) {
        auto* node = dynamic_cast<gx::GxNode*>(child);
        if (node != nullptr && node->getChildrenCount() == 1 &&
            dynamic_cast<gx::GxParticleSystemQuad*>(node->getChildren()->objectAtIndex(0)) != nullptr) {
            trail = node;
            particles = static_cast<gx::GxParticleSystemQuad*>(node->getChildren()->objectAtIndex(0));
        }
    }
    ASSERT_NE(trail, nullptr) << "the trail sits in the hero's layer";
    // The system's position type is relative, and it starts at the hero's position.
    EXPECT_EQ(particles->getPositionType(), gx::kGxPositionTypeRelative);
    EXPECT_TRUE(particles->getPosition().equals(hero->getPosition()));

    // The feet are half the image's height below the hero's position.
    const gx::GxPoint feet = hero->getPosition() - gx::GxPoint(0.0f, 32.0f);
    // Each update closes half the remaining gap to the feet, reaching 0.5, then 0.75, then 0.875
    // of the 32-point drop. The sizes go 0/0 at rest, 4/2 at 5 m/s and 8/4 at 25 m/s, with the
    // start size twice the end size.
    struct {
        float speed;
        float startSize;
        float endSize;
        gx::GxPoint position;
    } steps[] = {{0.0f, 0.0f, 0.0f, hero->getPosition() + (feet - hero->getPosition()) * 0.5f},
                 {5.0f, 4.0f, 2.0f, hero->getPosition() + (feet - hero->getPosition()) * 0.75f},
                 {25.0f, 8.0f, 4.0f, hero->getPosition() + (feet - hero->getPosition()) * 0.875f}};
    for (const auto& step : steps) {
        hero->getBody()->SetLinearVelocity(b2Vec2(step.speed, 0.0f));
        trail->update(kStep);
        EXPECT_FLOAT_EQ(particles->getStartSize(), step.startSize) << step.speed;
        EXPECT_FLOAT_EQ(particles->getEndSize(), step.endSize) << step.speed;
        EXPECT_EQ(particles->getStartSizeVar(), 0.0f);
        EXPECT_FLOAT_EQ(particles->getPosition().y, step.position.y) << step.speed;
    }
    // Ten more halvings would leave a gap of 32 / 2^13, about 0.004 points, when the position is
    // compared with the feet.
    for (int count = 0; count < 10; ++count) {
        trail->update(kStep);
    }
    EXPECT_TRUE(particles->getPosition().equals(feet)) << "snaps within a point";
}

}  // namespace
