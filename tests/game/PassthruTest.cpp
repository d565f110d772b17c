/*
 * Checks a one-way platform against bodies that meet it from either side, judged by their speed
 * along the platform's turned up direction: rising bodies cross an unturned platform and falling
 * ones land, and a 180 degree turn swaps the two. A crossing game sprite raises its pass-through
 * flag only while it is inside, and the platform's own isPassing tracks the crossing body. A body
 * owned by a plain level node, with no sprite flag to raise, is still let through and tracked by
 * the platform alone.
 */
#include "game/Passthru.h"

#include "engine/core/GxDictionary.h"
#include "levels/LVNode.h"
#include "tests/game/LevelObjectWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using nlohmann::json;
using oruk::sprites::passthru;

// A platform 6 m wide and 0.5 m thick whose centre is 4 m above the floor.
class PassthruTest : public game_test::LevelObjectWorld {
public:
    static constexpr float kPlatformY = 4.0f;

    static json platformNode(const std::string& name, float x, float rotation = 0.0f) {
        json node = objectNode(name, passthru::kTag, "LVPassthruInfo", json::object(), b2Vec2(x, kPlatformY),
                               b2Vec2(6.0f, 0.5f), 0, false);
        // The rotation goes in as the node's texture angle, in degrees.
        node["TextureProperties"]["Angle"] = rotation;
        return node;
    }

    // A 1 m block sprite of the default class, dynamic, at a point in metres.
    static json blockAt(const std::string& name, float x, float y) {
        // blockNode takes positions in points at 32 per metre, so a block at 10 m is placed at
        // 320.
        return blockNode(name, x * 32.0f, y * 32.0f, 1.0f, 1.0f, 2);
    }
};

TEST_F(PassthruTest, TheHeroJumpsThroughFromBelowAndLandsOnTop) {
    ASSERT_NE(buildStage({platformNode("platform", 0.0f)}), nullptr);
    // A plain ballistic leap: the hero's own heavy gravity and damping are not under test.
    hero->getBody()->SetGravityScale(1.0f);
    hero->getBody()->SetLinearDamping(0.0f);
    // A 12 m/s leap from the floor, enough to rise past the platform's centre at 4 m.
    hero->getBody()->SetLinearVelocity(b2Vec2(0.0f, 12.0f));
    bool flagged = false;
    for (int count = 0; count < 240; ++count) {
        frame(hero);
        // The flag is set only while the hero is inside the platform, so it is accumulated over
        // the frames rather than read at the end.
        flagged = flagged || hero->isPassThrough();
    }
    EXPECT_TRUE(flagged);
    EXPECT_FALSE(hero->isPassThrough()) << "cleared once its last contact ended";
    auto* platform = object<passthru>("platform");
    EXPECT_FALSE(platform->isPassing(hero->getBody()));
    const b2Vec2 position = hero->getBody()->GetPosition();
    // The platform's top face is at 4 + 0.25 m, so a hero standing on it has its centre above
    // that.
    EXPECT_GT(position.y, kPlatformY + 0.25f) << "held on top";
    EXPECT_LT(position.y, kPlatformY + 2.5f);
    // Nearly zero vertical speed means the hero rests on the platform rather than still rising or
    // falling.
    EXPECT_NEAR(hero->getBody()->GetLinearVelocity().y, 0.0f, 0.05f);
}

struct Judgement {
    const char* name;
    float rotation;  // node degrees
    float startY;    // the block's centre
    float speed;     // along the world's y axis
    bool passes;
};

void PrintTo(const Judgement& test, std::ostream* out) {
    *out << test.name;
}

class PassthruJudgementTest : public PassthruTest, public ::testing::WithParamInterface<Judgement> {};

TEST_P(PassthruJudgementTest, BodiesAreJudgedByTheirSpeedAlongThePlatformsUp) {
    const Judgement& test = GetParam();
    ASSERT_NE(buildStage({platformNode("platform", 10.0f, test.rotation), blockAt("block", 10.0f, test.startY)}),
              nullptr);
    LVSprite* block = object<LVSprite>("block");
    auto* sprite = dynamic_cast<GameSpriteBase*>(block);
    ASSERT_NE(sprite, nullptr);
    // With no gravity only the set speed moves the block, so the case's sign and size alone decide
    // the judgement.
    block->getBody()->SetGravityScale(0.0f);
    block->getBody()->SetLinearVelocity(b2Vec2(0.0f, test.speed));
    bool passing = false;
    for (int count = 0; count < 240; ++count) {
        frame(hero);
        passing = passing || sprite->isPassThrough();
    }
    EXPECT_EQ(passing, test.passes);
    // The product of the block's signed offsets from the platform centre at the start and at the
    // end is negative only when it ended on the other side: starting at 5.5 (offset +1.5) and
    // ending at 3.0 (offset -1.0) gives -1.5.
    const float crossed = (block->getBody()->GetPosition().y - kPlatformY) * (test.startY - kPlatformY);
    EXPECT_EQ(crossed < 0.0f, test.passes) << block->getBody()->GetPosition().y;
}

// At rotation 0 the platform's up is the world's +y, so rising blocks pass and falling ones land;
// at 180 degrees up points down and both outcomes swap.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PassthruJudgementTest,
    ::testing::Values(Judgement{"FallsOntoTheTop", 0.0f, PassthruTest::kPlatformY + 1.5f, -2.0f, false},
                      Judgement{"RisesFromBelow", 0.0f, PassthruTest::kPlatformY - 1.5f, 6.0f, true},
                      Judgement{"RisesSlowlyFromBelow", 0.0f, PassthruTest::kPlatformY - 0.8f, 0.5f, true},
                      Judgement{"TurnedOverFallsThrough", 180.0f, PassthruTest::kPlatformY + 1.5f, -6.0f, true},
                      Judgement{"TurnedOverRisingLands", 180.0f, PassthruTest::kPlatformY - 1.5f, 3.0f, false}),
    [](const ::testing::TestParamInfo<Judgement>& info) { return std::string(info.param.name); });

// The level's boundaries are plain nodes, not game sprites: such a body passes without a flag to set.
TEST_F(PassthruTest, ABodyOfAPlainNodePassesWithoutAFlag) {
    ASSERT_NE(buildStage({platformNode("platform", 10.0f)}), nullptr);
    // An LVNode built from an empty dictionary stands for a level boundary: it is not a game
    // sprite, so it has no pass-through flag.
    auto* description = gx::GxDictionary::create();
    LVNode* node = LVNode::nodeWithDictionary(description);
    ASSERT_NE(node, nullptr);
    // Retained here and released at the end of the test so the node outlives every frame in which
    // the body refers to it.
    node->retain();
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(10.0f, kPlatformY - 1.5f);
    definition.gravityScale = 0.0f;
    definition.linearVelocity.Set(0.0f, 6.0f);
    // The body's user data points at the plain node, so the platform meets a body whose owner is
    // not a game sprite.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = world->CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1.0f);
    node->setBody(body);

    auto* platform = object<passthru>("platform");
    bool passing = false;
    // At 6 m/s from 1.5 m below the centre, 60 frames are enough to cross.
    for (int count = 0; count < 60; ++count) {
        frame(hero);
        passing = passing || platform->isPassing(body);
    }
    EXPECT_TRUE(passing);
    EXPECT_GT(body->GetPosition().y, kPlatformY + 1.0f);
    // Once the body has left, the platform no longer counts it as passing.
    EXPECT_FALSE(platform->isPassing(body));
    node->release();
}

}  // namespace
