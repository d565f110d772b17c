#include "tests/game/StageWorld.h"

#include "engine/core/GxString.h"
#include "engine/scene/GxTime.h"
#include "engine/scene/GxDirectorCaller.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/ContactListeners.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "levels/LVNode.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <string>

namespace game_test {
namespace {

using nlohmann::json;

constexpr float kTolerance = 1e-4f;

class NXLeveleditorNodeTest : public StageWorld {
protected:
    oruk::context& playContext() { return oruk::application::sharedApplication()->getContext(); }

    static int countOf(const std::string& text, const std::string& part) {
        int count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(NXLeveleditorNodeTest, BuildsTheCurrentStageInAWorldWithoutContactFilter) {
    // Level fixtures carry category 0 and mask 0: under the default filter the hero would fall through.
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)});
    ASSERT_NE(startStage(), nullptr);
    ASSERT_NE(node->getHero(), nullptr);
    EXPECT_EQ(node->getHero(), node->getLoader()->spriteWithUniqueName(oruk::sprites::character::kUniqueName));
    EXPECT_EQ(node->getLevelFile()->getString(), kStageFile);
    b2World* world = node->getWorld();
    EXPECT_EQ(world->GetContactManager().m_contactFilter, nullptr);
    EXPECT_FLOAT_EQ(world->GetGravity().y, -10.0f);
    EXPECT_TRUE(world->GetContinuousPhysics());
    EXPECT_TRUE(world->GetAutoClearForces());

    tick(180);
    const b2Body* body = node->getHero()->getBody();
    EXPECT_GT(body->GetPosition().y, 0.0f) << "the hero stands on the floor";
    EXPECT_NEAR(body->GetLinearVelocity().y, 0.0f, 0.01f);
    EXPECT_NEAR(node->getHero()->getPositionY(), body->GetPosition().y * 32.0f, kTolerance);
}

TEST_F(NXLeveleditorNodeTest, StepsOneFixedFrameOnlyWhileTheLevelRunsButAlwaysPlacesSprites) {
    writeStage({heroNode(0.0f, 3.0f * 32.0f), crateNode("crate", 200.0f, 200.0f)});
    playContext().levelRunning = false;
    ASSERT_NE(startStage(), nullptr);
    auto* crate = node->getLoader()->spriteWithUniqueName("crate");
    ASSERT_NE(crate, nullptr);
    b2Body* body = crate->getBody();

    tick(10);
    EXPECT_EQ(body->GetLinearVelocity().y, 0.0f) << "no step while the level does not run";
    body->SetTransform(b2Vec2(3.0f, 4.0f), 0.5f);
    tick();
    EXPECT_NEAR(crate->getPositionX(), 96.0f, kTolerance);
    EXPECT_NEAR(crate->getPositionY(), 128.0f, kTolerance);
    EXPECT_NEAR(crate->getRotation(), -0.5f * 57.29578f, 1e-3f);

    // A frame that took five periods still advances the world by one step of 1/60 s.
    playContext().levelRunning = true;
    gx::GxTime::advanceManualClock(4 * gx::GxDirectorCaller::sharedDirectorCaller()->framePeriodMicroseconds());
    tick();
    EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f / 60.0f, kTolerance);
    tick(29);
    EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f * 30.0f / 60.0f, 1e-3f);
}

TEST_F(NXLeveleditorNodeTest, SpriteHeldPastTheStageLeavesNothingInTheGoneWorld) {
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f), crateNode("crate", 64.0f, 64.0f)});
    ASSERT_NE(startStage(), nullptr);
    LVSprite* crate = node->getLoader()->spriteWithUniqueName("crate");
    ASSERT_NE(crate, nullptr);
    // As a list made during the frame that replaces the stage holds its sprites until the frame ends.
    crate->retain();
    endStage();
    EXPECT_EQ(crate->getBody(), nullptr);
    crate->release();
}

// A stage built and let go within one frame, as a scene replaced before it ever ran: the level node
// goes first with its world, and what the build autoreleased goes after it.
TEST_F(NXLeveleditorNodeTest, AStageBuiltAndLetGoInOneFrameTakesItsBodiesBeforeItsWorld) {
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)}, json::array({emptyParallax()}),
               {{"WBInfo", {{"WBRect", {0, 0, 960, 320}}}}});
    noxvale::NXLeveleditorNode* built = noxvale::NXLeveleditorNode::create();
    ASSERT_NE(built, nullptr);
    auto* boundary = dynamic_cast<LVNode*>(built->getLoader()->boundaryNodeNamed("LVPhysicBoundarieBottom"));
    ASSERT_NE(boundary, nullptr);
    ASSERT_NE(boundary->getBody(), nullptr);
    boundary->retain();
    // Never in a scene, the node stops its own update and actions.
    built->cleanup();
    drainPool();
    EXPECT_EQ(boundary->getBody(), nullptr);
    boundary->release();
}

// Contact ends counted from the shared listeners while it is registered.
struct ContactEndCounter : b2ContactListener {
    ContactEndCounter() { oruk::commons::contact::listeners::sharedListeners().insert(this); }
    ~ContactEndCounter() override { oruk::commons::contact::listeners::sharedListeners().erase(this); }
    void EndContact(b2Contact*) override { ++ends; }
    int ends = 0;
};

// A stage that goes while the hero touches the ground tells none of its objects that the contact
// ended: the objects would reach the scene's audio node and the play context, which go first.
TEST_F(NXLeveleditorNodeTest, AStageGoingEndsNoContactOfItsObjects) {
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)});
    ASSERT_NE(startStage(), nullptr);
    tick(180);
    ASSERT_NE(node->getWorld()->GetContactCount(), 0) << "the hero stands on the floor";
    ContactEndCounter counter;
    endStage();
    EXPECT_EQ(counter.ends, 0);
}

struct UnbuiltStage {
    const char* name;
    bool writeDocument;
    int stage;
};

class NXLeveleditorNodeUnbuiltTest : public NXLeveleditorNodeTest,
                                     public ::testing::WithParamInterface<UnbuiltStage> {};

TEST_P(NXLeveleditorNodeUnbuiltTest, FailsWithALogLineWhenNothingIsBuilt) {
    if (GetParam().writeDocument) {
        writeStage({heroNode(0.0f, 0.0f)});
    }
    oruk::user::sharedUser().setStage(GetParam().stage);
    testing::internal::CaptureStdout();
    EXPECT_EQ(noxvale::NXLeveleditorNode::create(), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Gx: NXLeveleditorNode: "), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Stages, NXLeveleditorNodeUnbuiltTest,
                         ::testing::Values(UnbuiltStage{"NoStageIsCurrent", true, 0},
                                           UnbuiltStage{"DocumentMissing", false, StageWorld::kStageId}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnfollowedStage {
    const char* name;
    bool hero;
    bool parallax;
};

class NXLeveleditorNodeUnfollowedTest : public NXLeveleditorNodeTest,
                                        public ::testing::WithParamInterface<UnfollowedStage> {};

TEST_P(NXLeveleditorNodeUnfollowedTest, RunsWithoutCameraAndSaysSoOnce) {
    std::vector<json> nodes = {crateNode("crate", 200.0f, 200.0f)};
    if (GetParam().hero) {
        nodes.push_back(heroNode(0.0f, 3.0f * 32.0f));
    }
    writeStage(nodes, GetParam().parallax ? json::array({emptyParallax()}) : json::array());
    testing::internal::CaptureStdout();
    ASSERT_NE(startStage(), nullptr);
    tick(30);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(log, "the view does not follow"), 1) << log;
    EXPECT_EQ(camera(), nullptr);
    const b2Body* crate = node->getLoader()->spriteWithUniqueName("crate")->getBody();
    // Without a hero the node is not updated at all.
    EXPECT_EQ(crate->GetLinearVelocity().y < 0.0f, GetParam().hero);
}

INSTANTIATE_TEST_SUITE_P(Stages, NXLeveleditorNodeUnfollowedTest,
                         ::testing::Values(UnfollowedStage{"NoParallax", true, false},
                                           UnfollowedStage{"NoHero", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NXLeveleditorNodeTest, LoaderHeldElsewhereAtTeardownKeepsItsWorldAndIsLogged) {
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop on purpose at a loader still held";
#endif
    writeStage({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)});
    ASSERT_NE(startStage(), nullptr);
    tick(5);
    LevelLoader* loader = node->getLoader();
    b2World* world = node->getWorld();
    loader->retain();
    testing::internal::CaptureStdout();
    endStage();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("still held elsewhere"), std::string::npos) << log;
    // The other holder takes the stage down through the world it still has.
    EXPECT_GT(world->GetBodyCount(), 0);
    loader->release();
    EXPECT_EQ(world->GetBodyCount(), 0);
    delete world;
}

}  // namespace
}  // namespace game_test
