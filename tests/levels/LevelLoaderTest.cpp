/*
 * Tests LevelLoader end to end against level files written by the level kit. It covers the
 * settings and clear colour taken from the scene preferences, and where layers and sprites land
 * under the level node and in the Box2D world. It also covers lookup by unique name and tag, the
 * four boundary edges, and the removal of every body and joint when the loader is released. The
 * remaining cases are load failures, and the convert ratio and points per metre for several window
 * sizes. Most tests go through the fixture's build, which pops the pool so that only what the
 * loader retains remains.
 */
#include "levels/LevelLoader.h"

#include "engine/core/GxArray.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/scene/GxLayer.h"
#include "levels/LVBezier.h"
#include "levels/LVLayer.h"
#include "levels/LVNode.h"
#include "levels/LVSprite.h"
#include "tests/levels/LevelLoaderFixture.h"
#include "tools/levelkit/LevelWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <tuple>

namespace {

using nlohmann::json;

constexpr float kTolerance = 1e-4f;

using LevelLoaderTest = levels::test::LevelLoaderFixture;
using levels::test::dynamicBox;

// A set makes the comparison independent of the order spritesWithTag returns. Every element is
// cast to LVSprite.
std::set<std::string> namesOf(gx::GxArray* sprites) {
    std::set<std::string> names;
    for (gx::GxObject* sprite : *sprites) {
        names.insert(static_cast<LVSprite*>(sprite)->uniqueName());
    }
    return names;
}

// The alpha is expected to be 1 although the description gives 0. The crate's level y of 50
// becomes node y 320 − 50 = 270.
TEST_F(LevelLoaderTest, BuildsTheLevelUnderTheLevelNodeAndInTheWorld) {
    build(levelDescription());
    ASSERT_TRUE(loader->isLoaded());

    EXPECT_FLOAT_EQ(settings->convertRatio().x, 1.0f);
    EXPECT_FLOAT_EQ(settings->convertRatio().y, 1.0f);
    EXPECT_FLOAT_EQ(settings->pointsPerMeter, 32.0f);
    GLfloat clear[4] = {};
    gx::gxGL().GetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.5f);
    EXPECT_FLOAT_EQ(clear[1], 0.25f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    EXPECT_FLOAT_EQ(world->GetGravity().y, -9.0f);

    LVLayer* main = loader->mainLayer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getParent(), levelNode);
    EXPECT_EQ(main->getZOrder(), 4);
    EXPECT_TRUE(main->isMainLayer());
    EXPECT_EQ(main->owner(), loader);
    EXPECT_TRUE(settings->activeMainLayers()->containsObject(main));

    LVSprite* crate = loader->spriteWithUniqueName("crateA");
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(crate->getBody(), nullptr);
    EXPECT_NEAR(crate->getPosition().y, 270.0f, kTolerance);
    EXPECT_EQ(loader->spriteWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(namesOf(loader->spritesWithTag(7)), (std::set<std::string>{"crateA", "crateB", "spike"}));
    EXPECT_EQ(namesOf(loader->spritesWithTag(3)), std::set<std::string>{"ball"});
    EXPECT_EQ(loader->spritesWithTag(99)->count(), 0u);
    // Four sprite bodies and four boundary bodies.
    EXPECT_EQ(world->GetBodyCount(), 8);
}

// Lookup by name reaches sprites in nested layers, and parentLoader resolves through the sub-layer
// as well.
TEST_F(LevelLoaderTest, SpritesInSubLayersFindTheirLoader) {
    build(levelDescription());
    LVSprite* spike = loader->spriteWithUniqueName("spike");
    ASSERT_NE(spike, nullptr);
    ASSERT_NE(spike->getParent(), loader->mainLayer()) << "the spike sits in a sub-layer";
    EXPECT_EQ(spike->parentLoader(), loader);
    EXPECT_EQ(loader->spriteWithUniqueName("crateA")->parentLoader(), loader);
}

// At 32 points per metre, the 960 × 320 rectangle is 30 × 10 metres. Level y 0 at the top becomes
// 10 metres, so the top edge runs from (0, 10) to (30, 10).
TEST_F(LevelLoaderTest, BoundariesAreFourTaggedEdgesAroundTheWorldRectangle) {
    build(levelDescription());
    // Level coordinates run downward from the top-left; metres upward from the bottom-left.
    const struct {
        const char* name;
        int tag;
        b2Vec2 from;
        b2Vec2 to;
    } sides[] = {
        {"LVPhysicBoundarieTop", 13, {0, 10}, {30, 10}},
        {"LVPhysicBoundarieLeft", 11, {0, 10}, {0, 0}},
        {"LVPhysicBoundarieRight", 12, {30, 10}, {30, 0}},
        {"LVPhysicBoundarieBottom", 14, {0, 0}, {30, 0}},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        auto* node = dynamic_cast<LVNode*>(loader->boundaryNodeNamed(side.name));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), side.tag);
        EXPECT_FALSE(node->isVisible());
        b2Body* body = node->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(reinterpret_cast<LVNode*>(body->GetUserData().pointer), node);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_FALSE(body->IsSleepingAllowed());
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        EXPECT_NEAR(edge->m_vertex1.x, side.from.x, kTolerance);
        EXPECT_NEAR(edge->m_vertex1.y, side.from.y, kTolerance);
        EXPECT_NEAR(edge->m_vertex2.x, side.to.x, kTolerance);
        EXPECT_NEAR(edge->m_vertex2.y, side.to.y, kTolerance);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.25f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 2);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0) << "a missing mask reads as 0";
    }
}

// Three cases, checked one by one: no world info at all, zero width, and zero height. The nodes
// are emptied, so any body would have to be a boundary. Each build releases the previous loader.
TEST_F(LevelLoaderTest, NoBoundariesWithoutAWholeRectangle) {
    const json rects[] = {json(nullptr), json({0, 0, 0, 320}), json({0, 0, 480, 0})};
    for (const json& rect : rects) {
        SCOPED_TRACE(rect.dump());
        json level = levelDescription();
        level["NODES_INFO"] = json::array();
        if (rect.is_null()) {
            level.erase("WBInfo");
        } else {
            level["WBInfo"]["WBRect"] = rect;
        }
        build(level);
        EXPECT_FALSE(loader->hasPhysicBoundaries());
        EXPECT_EQ(world->GetBodyCount(), 0);
    }
}

TEST_F(LevelLoaderTest, ReleasingTheLoaderTakesEveryLayerBodyAndTheWorldLinkAway) {
    json level = levelDescription();
    // A second top-level layer: it is listed as a main layer too, but the last one is the main layer.
    level["NODES_INFO"].insert(level["NODES_INFO"].begin(), json
                               {{"NodeType", "LVLayer"},
                                {"UniqueName", "first"},
                                {"Children", json::array({spriteNode("early", "crate", json::object(), dynamicBox())})}});
    // There are nine bodies: five sprites, including "early", plus four boundaries.
    build(level);
    EXPECT_EQ(loader->mainLayer()->uniqueName(), "main");
    EXPECT_EQ(settings->activeMainLayers()->count(), 2u);
    EXPECT_EQ(levelNode->getChildrenCount(), 2u);
    EXPECT_EQ(world->GetBodyCount(), 9);

    // After release, the loader is expected to have emptied the world and the level node, dropped
    // both main layers, and cleared the settings' world link.
    releaseLoader();
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(levelNode->getChildrenCount(), 0u);
    EXPECT_EQ(settings->activeMainLayers()->count(), 0u);
    EXPECT_EQ(settings->getWorld(), nullptr);
}

// A stage let go in the frame that built it: the frame's pool still holds its objects when the world
// goes right after the loader, so the loader takes their bodies and joints out of the world itself.
TEST_F(LevelLoaderTest, ALoaderLetGoInItsBuildFrameLeavesNoBodyOrJointForItsObjects) {
    json level = levelDescription();
    level["NODES_INFO"][0]["Children"].push_back(
        {{"NodeType", "LVBezier"},
         {"TextureProperties", {{"UniqueName", "ground"}, {"IsDrawable", true}, {"IsSimpleLine", true}}},
         {"Curves", json::array({{{"StartPoint", {0, 320}}, {"EndPoint", {128, 320}}}})},
         {"PhysicsProperties", {{"Type", 0}}}});
    level["JOINTS_INFO"] = json::array({{{"UniqueName", "link"},
                                         {"Type", 0},
                                         {"ObjectA", "crateA"},
                                         {"ObjectB", "crateB"},
                                         {"AnchorA", {0, 0}},
                                         {"AnchorB", {0, 0}}}});
    // The pool is not popped here, so it still holds the level's objects. The nine bodies are four
    // sprites, the bezier and four boundaries; gravity is not created.
    load(level);
    ASSERT_TRUE(loader->addObjectsToWorld(world.get(), levelNode));
    loader->createPhysicBoundaries(world.get());
    ASSERT_EQ(world->GetBodyCount(), 9);
    ASSERT_EQ(world->GetJointCount(), 1);
    auto* boundary = dynamic_cast<LVNode*>(loader->boundaryNodeNamed("LVPhysicBoundarieBottom"));
    LVSprite* crate = loader->spriteWithUniqueName("crateA");
    LVBezier* ground = loader->mainLayer()->bezierWithUniqueName("ground");
    ASSERT_NE(boundary, nullptr);
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->getBody(), nullptr);

    // Each node's body pointer is expected to be cleared as well, and not only the world's count.
    loader->release();
    loader = nullptr;
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(boundary->getBody(), nullptr);
    EXPECT_EQ(crate->getBody(), nullptr);
    EXPECT_EQ(ground->getBody(), nullptr);
}

// A missing file and one that is not a property list both leave the loader unloaded and add
// nothing to the level node.
TEST_F(LevelLoaderTest, UnreadableFilesAndMissingRequiredKeysFailTheLoad) {
    std::ofstream(directory.file("garbage.plist")) << "not a property list";
    for (const char* file : {"absent.plist", "garbage.plist"}) {
        SCOPED_TRACE(file);
        releaseLoader();
        loader = new LevelLoader(directory.file(file));
        EXPECT_FALSE(loader->isLoaded());
        EXPECT_FALSE(loader->addObjectsToWorld(world.get(), levelNode));
        EXPECT_EQ(levelNode->getChildrenCount(), 0u);
    }

    // The kit fills in every neutral key, so removing any single key listed below must make
    // loadLevelDictionary fail.
    const json good = levelkit::completedLevelDescription(levelDescription(), {});
    const std::vector<std::vector<std::string>> removals = {
        {"ScenePreference"}, {"ScenePreference", "SafeFrame"}, {"NODES_INFO"}, {"JOINTS_INFO"},
        {"PARALLAX_INFO"},   {"Gravity"}};
    for (const auto& path : removals) {
        SCOPED_TRACE(path.back());
        json broken = good;
        json* owner = &broken;
        // Walks to the dictionary that holds the last key in the path, so the erase acts at any
        // depth.
        for (size_t index = 0; index + 1 < path.size(); ++index) {
            owner = &(*owner)[path[index]];
        }
        owner->erase(path.back());
        // The kit would put the neutral value back; the document goes in as it stands.
        auto* document = levelkit::newPropertyListDictionary(broken);
        releaseLoader();
        loader = new LevelLoader();
        EXPECT_FALSE(loader->loadLevelDictionary(document));
        EXPECT_FALSE(loader->isLoaded());
        document->release();
    }
    json noSprites = good;
    // A parallax entry with no sprite list is also rejected. This uses the loader left over from
    // the last loop iteration.
    noSprites["PARALLAX_INFO"] = json::array({{{"UniqueName", "far"}}});
    auto* document = levelkit::newPropertyListDictionary(noSprites);
    EXPECT_FALSE(loader->loadLevelDictionary(document));
    document->release();
}

// Each parameter holds the window size, the safe frame, the expected convert ratio and the
// expected points per metre.
class LevelLoaderRatioTest
    : public LevelLoaderTest,
      public ::testing::WithParamInterface<std::tuple<gx::GxSize, json, gx::GxPoint, float>> {
protected:
    // No level node: the window is opened again at the size under test.
    void SetUp() override { levels::test::LevelWorldFixture::SetUp(); }
};

// The ratio is the window divided by the safe frame on each axis: 960 × 640 over 480 × 320 gives
// (2, 2) and 64 points per metre, and 1024 / 480 ≈ 2.1333 with 768 / 320 = 2.4. A zero safe-frame
// width still gives (1, 1) in a 480 × 320 window.
TEST_P(LevelLoaderRatioTest, WindowAndSafeFrameGiveTheRatios) {
    const auto& [window, safeFrame, ratio, pointsPerMeter] = GetParam();
    ASSERT_TRUE(this->window.open(window));
    json level = levelDescription();
    level["ScenePreference"]["SafeFrame"] = safeFrame;
    level["NODES_INFO"] = json::array();
    load(level);
    ASSERT_TRUE(loader->isLoaded());
    EXPECT_NEAR(settings->convertRatio().x, ratio.x, kTolerance);
    EXPECT_NEAR(settings->convertRatio().y, ratio.y, kTolerance);
    EXPECT_NEAR(settings->pointsPerMeter, pointsPerMeter, 0.05f);
    // Every loader starts again from 32, so a second one does not compound the scale.
    load(level);
    EXPECT_NEAR(settings->pointsPerMeter, pointsPerMeter, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LevelLoaderRatioTest,
    ::testing::Values(std::make_tuple(gx::GxSize(480, 320), json({480, 320}), gx::GxPoint(1, 1), 32.0f),
                      std::make_tuple(gx::GxSize(480, 320), json({0, 320}), gx::GxPoint(1, 1), 32.0f),
                      std::make_tuple(gx::GxSize(960, 640), json({480, 320}), gx::GxPoint(2, 2), 64.0f),
                      std::make_tuple(gx::GxSize(1024, 768), json({480, 320}), gx::GxPoint(2.13333f, 2.4f),
                                      71.0f)),
    [](const auto& info) {
        // Builds names such as Window1024x768_SafeFrame480x320 from the window and the dumped
        // safe-frame numbers.
        const gx::GxSize& window = std::get<0>(info.param);
        const json& safeFrame = std::get<1>(info.param);
        return "Window" + std::to_string(static_cast<int>(window.width)) + "x" +
               std::to_string(static_cast<int>(window.height)) + "_SafeFrame" + safeFrame[0].dump() + "x" +
               safeFrame[1].dump();
    });

}  // namespace
