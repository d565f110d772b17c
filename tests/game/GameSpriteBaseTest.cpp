/*
 * Tests GameSpriteBase behaviour on sprites built by the level loader. It covers when a loop sound
 * starts and stops by distance from the screen centre, a bodiless sprite staying silent, keeping
 * the first non-empty loop sound, and particle position names. It also covers batch blend factors
 * read from blend info, starting and stopping animations, and finding sprites and fixtures by
 * name. spriteNamed casts the loader's sprite, so a missing or different kind of sprite comes back
 * as null.
 */
#include "game/GameSpriteBase.h"

#include "engine/scene/GxLayer.h"
#include "game/Character.h"
#include "game/GameSprite.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVBatch.h"
#include "levels/LevelLoader.h"
#include "tests/game/HeroWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

constexpr const char* kLoop = "/Oruk/Oruk_run";

class GameSpriteBaseTest : public game_test::HeroWorld {
protected:
    GameSpriteBase* spriteNamed(const char* name) { return dynamic_cast<GameSpriteBase*>(loader->spriteWithUniqueName(name)); }
};

struct LoopDistanceCase {
    const char* name;
    float distance;  // metres to the right of the screen centre
    bool plays;
};

class LoopDistance : public GameSpriteBaseTest, public ::testing::WithParamInterface<LoopDistanceCase> {};

TEST_P(LoopDistance, StartsOnlyWithinFifteenMetresOfTheScreenCentre) {
    // The screen centre of the 480 × 320 window is (7.5, 5) m in the level layer.
    const float x = (7.5f + GetParam().distance) * 32.0f;
    buildLevel({blockNode("emitter", x, 5.0f * 32.0f, 1, 1, 0)});
    GameSpriteBase* emitter = spriteNamed("emitter");
    ASSERT_NE(emitter, nullptr);
    // The audio node is set before the update, since loopId turns non-zero only once an instance
    // plays.
    emitter->setAudioNode(audioNode);
    emitter->setLoopSound(kLoop);
    emitter->update(kStep);
    // The limit is strict: 14.99 m plays but 15.0 m does not.
    EXPECT_EQ(emitter->loopId() != 0, GetParam().plays);

    // Leaving the range stops it; coming back starts a new instance.
    emitter->getBody()->SetTransform(b2Vec2(7.5f + 20.0f, 5.0f), 0.0f);
    emitter->update(kStep);
    EXPECT_EQ(emitter->loopId(), 0u);
    emitter->getBody()->SetTransform(b2Vec2(7.5f, 5.0f), 0.0f);
    emitter->update(kStep);
    EXPECT_NE(emitter->loopId(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Distances, LoopDistance,
                         ::testing::Values(LoopDistanceCase{"inside", 14.99f, true},
                                           LoopDistanceCase{"atTheLimit", 15.0f, false}),
                         [](const ::testing::TestParamInfo<LoopDistanceCase>& info) { return info.param.name; });

TEST_F(GameSpriteBaseTest, ABodilessSpriteWithALoopSoundPlaysNothing) {
    json node = blockNode("picture", 240, 160, 1, 1, 0);
    // The no-body type leaves the sprite without a body, so no loop starts even with a sound set.
    node["PhysicProperties"] = {{"Type", LVSprite::kNoBodyType}};
    buildLevel({node});
    GameSpriteBase* picture = spriteNamed("picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getBody(), nullptr);
    picture->setAudioNode(audioNode);
    picture->setLoopSound(kLoop);
    picture->update(kStep);
    EXPECT_EQ(picture->loopId(), 0u);
}

TEST_F(GameSpriteBaseTest, KeepsItsFirstLoopSound) {
    buildLevel({blockNode("emitter", 240, 160, 1, 1, 0)});
    GameSpriteBase* emitter = spriteNamed("emitter");
    ASSERT_NE(emitter, nullptr);
    // An empty name does not count as the first, so kLoop is kept and the later name is ignored.
    emitter->setLoopSound("");
    EXPECT_EQ(emitter->loopSound(), "");
    emitter->setLoopSound(kLoop);
    emitter->setLoopSound("/Oruk/Oruk_jump");
    EXPECT_EQ(emitter->loopSound(), kLoop);
}

TEST_F(GameSpriteBaseTest, ParticlePositionTypesByName) {
    // Unknown names and the empty name give 1, the same as "relative".
    const std::pair<const char*, int> cases[] = {{"free", 0}, {"relative", 1}, {"grouped", 2}, {"sideways", 1}, {"", 1}};
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(GameSpriteBase::particlePositionTypeNamed(name), type) << name;
    }
}

// The expected numbers are the OpenGL values of the factor names in the same case.
struct BlendCase {
    const char* name;
    const char* source;
    const char* destination;
    std::uint32_t expectedSource;  // 0xFFFF: the batch's own factor stays
    std::uint32_t expectedDestination;
};

class BatchBlend : public GameSpriteBaseTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BatchBlend, TheBatchTakesTheFactorsItsInfoNames) {
    json batch = {{"NodeType", "LVBatch"},
                  {"UniqueName", "glow"},
                  {"SheetImage", "hero.png"},
                  {"STScene", "Character.sheet"},
                  {"SheetName", "hero"},
                  {"CustomClassInfo",
                   {{"ClassName", "LVBlendInfo"},
                    {"ClassRepresentation", {{"src", GetParam().source}, {"dst", GetParam().destination}}}}},
                  {"Children", json::array({blockNode("spark", 240, 160, 1, 1, 0)})}};
    // A batch of the same sheet without blend info keeps the factors every batch starts with.
    json plain = {{"NodeType", "LVBatch"},
                  {"UniqueName", "plain"},
                  {"SheetImage", "hero.png"},
                  {"STScene", "Character.sheet"},
                  {"SheetName", "hero"},
                  {"Children", json::array({blockNode("stone", 100, 160, 1, 1, 0)})}};
    buildLevel({batch, plain});
    ASSERT_NE(spriteNamed("stone"), nullptr);
    auto* plainBatch = dynamic_cast<LVBatch*>(spriteNamed("stone")->getParent());
    ASSERT_NE(plainBatch, nullptr);
    const gx::gxBlendFunc before = plainBatch->getBlendFunc();
    GameSpriteBase* spark = spriteNamed("spark");
    ASSERT_NE(spark, nullptr);
    auto* glow = dynamic_cast<LVBatch*>(spark->getParent());
    ASSERT_NE(glow, nullptr);
    const gx::gxBlendFunc blend = glow->getBlendFunc();
    // An unknown source name leaves the factor the plain batch of the same sheet still has. The
    // destination must always match.
    EXPECT_EQ(blend.src, GetParam().expectedSource == 0xFFFF ? before.src : GetParam().expectedSource);
    EXPECT_EQ(blend.dst, GetParam().expectedDestination);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, BatchBlend,
    ::testing::Values(BlendCase{"additive", "GL_SRC_ALPHA", "GL_ONE", 0x302, 1},
                      BlendCase{"unknownSourceKept", "GL_SOMETHING", "GL_ONE_MINUS_SRC_COLOR", 0xFFFF, 0x301},
                      BlendCase{"saturate", "GL_SRC_ALPHA_SATURATE", "GL_ZERO", 0x308, 0}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

TEST_F(GameSpriteBaseTest, AnimationHolderPlaysFromTheOwnSheetAndANullNameOnlyStops) {
    buildLevel({blockNode("crate", 240, 160, 1, 1, 0)});
    GameSpriteBase* crate = spriteNamed("crate");
    ASSERT_NE(crate, nullptr);
    // A name with a null second argument starts "wait" from the sprite's own sheet.
    crate->updateAnimation("wait", nullptr);
    ASSERT_NE(crate->currentAnimation(), nullptr);
    EXPECT_EQ(crate->currentAnimation()->sheet, "Character.sheet");
    EXPECT_NE(static_cast<LVSprite*>(crate)->animation(), nullptr) << "the level sprite plays it";
    EXPECT_TRUE(crate->isAnimationStarted());
    // A null name only stops, clearing both the holder and the level sprite's animation.
    crate->updateAnimation(nullptr, nullptr);
    EXPECT_EQ(crate->currentAnimation(), nullptr);
    EXPECT_EQ(static_cast<LVSprite*>(crate)->animation(), nullptr);
}

TEST_F(GameSpriteBaseTest, FindsTheGameSpritesOfItsLevelByName) {
    buildLevel({blockNode("crate", 100, 160, 1, 1, 0), blockNode("ball", 300, 160, 1, 1, 0)});
    GameSpriteBase* crate = spriteNamed("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->spriteWithUniqueName("ball"), spriteNamed("ball"));
    EXPECT_EQ(crate->spriteWithUniqueName("nothing"), nullptr);
    // The block node's fixture is found under the name "block"; an unknown name gives null.
    EXPECT_EQ(crate->fixtureNamed("block"), crate->getBody()->GetFixtureList());
    EXPECT_EQ(crate->fixtureNamed("other"), nullptr);
}

}  // namespace
