/*
 * Builds level layers from JSON descriptions and checks the resulting tree: which entries become
 * batches, sprites and sub-layers, how sprite looks are read, how bodies and fixtures land in the
 * fixture's Box2D world, and what happens to unnamed or unusable entries. LevelTreeTest supplies
 * one shared layer description that most tests build through buildLayer. The remaining tests build
 * single sprites, rejected children, a sprite made by a custom creator or a plain node. Every
 * built object goes through the fixture's keep, and world is the Box2D world the bodies are
 * created in.
 */
#include "levels/LVBatch.h"
#include "levels/LVFixture.h"
#include "levels/LVLayer.h"
#include "levels/LVNode.h"
#include "levels/LVSprite.h"

#include "engine/core/GxArray.h"
#include "tests/levels/LevelWorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using nlohmann::json;

// Used where values are in metres or radians, after the division by 32 points per metre.
constexpr float kTolerance = 1e-5f;

// Widths, heights and the {4, 2} offset are in points. The name "hull", tag 5 and friction 0.5 are
// read back from the fixture in the body test.
json box(int width, int height) {
    return {{"Name", "hull"}, {"Tag", 5}, {"LVShapePositionOffset", {4, 2}}, {"LVWidth", width},
            {"LVHeight", height}, {"Density", 1}, {"Friction", 0.5}};
}

// The body test expects Type 2 to give b2_dynamicBody. The spike's Type 0 gives a static body, and
// deep's Type 3 gives no body at all.
json dynamicBody(const json& shapes) {
    return {{"Type", 2}, {"GravityScale", 1}, {"LinearVelocity", {0, 0}}, {"ST_ComplexShapes", shapes}};
}

class LevelTreeTest : public levels::test::LevelWorldFixture {
protected:
    // A layer holding a batch of two sprites, a free sprite and a sub-layer with a sprite and a plain node.
    json layerDescription() {
        // Document y 50 becomes node y 270, that is 320 − 50. Opacity 0.5 and tag 7 are checked on
        // the built sprite.
        json crate = spriteNode("crate", "crate", {{"Position", {100, 50}}, {"Opacity", 0.5}, {"Tag", 7}},
                                dynamicBody(json::array({box(64, 32)})));
        // Its own texture keys: the sheet's description is never consulted.
        json ball = spriteNode("ball", "ball",
                               {{"Frame", {33, 0, 16, 16}}, {"Position", {10.7, 3.9}}, {"Angle", 45.9}, {"Scale", {2, 1}}},
                               dynamicBody(json::array({{{"IsCircle", true}, {"LVShapePositionOffset", {0, 0}},
                                                         {"LVWidth", 40}}})));
        ball["IsSTSprite"] = true;
        // The fixture is a list of point strings. FlipX mirrors it, as the body test shows.
        json spike = spriteNode("spike", "spike", {{"FlipX", true}, {"Color", {1, 0.5, 0, 1}}},
                                {{"Type", 0},
                                 {"LinearVelocity", {0, 0}},
                                 {"ST_ComplexShapes",
                                  json::array({{{"LVShapePositionOffset", {0, 0}},
                                                {"Fixture", json::array({json::array({"{0,0}", "{8,0}", "{0,8}"})})}}})}});
        // Not drawable, and Type 3, so it ends up invisible and without a body.
        json deep = spriteNode("deep", "crate", {{"IsDrawable", false}}, {{"Type", 3}, {"LinearVelocity", {0, 0}}});
        // SheetName becomes the batch's unique name. Both children share its sheet image.
        json batch = {{"NodeType", "LVBatch"}, {"SheetImage", imagePath()}, {"SheetName", "items"},
                      {"ZOrder", 2}, {"Children", json::array({crate, ball})}};
        // Has no UniqueName, so it gets a generated one. Its plain LVNode child is not built.
        json subLayer = {{"NodeType", "LVLayer"},
                         {"Children", json::array({deep, {{"NodeType", "LVNode"}, {"UniqueName", "edge"}}})}};
        return {{"NodeType", "LVLayer"}, {"UniqueName", "main"}, {"Children", json::array({batch, spike, subLayer})}};
    }

    LVLayer* buildLayer() { return keep(LVLayer::layerWithDictionary(dictionary(layerDescription()))); }
};

void expectRect(const gx::GxRect& rect, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(rect.origin.x, x);
    EXPECT_FLOAT_EQ(rect.origin.y, y);
    EXPECT_FLOAT_EQ(rect.size.width, width);
    EXPECT_FLOAT_EQ(rect.size.height, height);
}

// Rounds each vertex to four decimals and collects them in a set, so the comparison ignores vertex
// order and tiny float error.
std::set<std::pair<float, float>> verticesOf(const b2PolygonShape& shape) {
    std::set<std::pair<float, float>> vertices;
    for (int index = 0; index < shape.m_count; ++index) {
        vertices.emplace(std::round(shape.m_vertices[index].x * 1e4f) / 1e4f,
                         std::round(shape.m_vertices[index].y * 1e4f) / 1e4f);
    }
    return vertices;
}

TEST_F(LevelTreeTest, BuildsBatchFreeSpriteAndSubLayerWithTheirLooks) {
    LVLayer* layer = buildLayer();
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    EXPECT_EQ(layer->uniqueName(), "main");

    auto* batch = dynamic_cast<LVBatch*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->uniqueName(), "items");
    EXPECT_EQ(batch->getZOrder(), 2);
    EXPECT_EQ(batch->getChildrenCount(), 2u);

    LVSprite* crate = layer->spriteWithUniqueName("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->getParent(), batch);
    EXPECT_EQ(crate->getBatchNode(), batch);
    EXPECT_EQ(crate->imageFile(), imagePath());
    expectRect(crate->getTextureRect(), 0, 0, 32, 32);  // from the sheet document
    EXPECT_FLOAT_EQ(crate->getPosition().x, 100);
    EXPECT_FLOAT_EQ(crate->getPosition().y, 270);
    // 0.5 × 255 = 127.5, stored as 127.
    EXPECT_EQ(crate->getOpacity(), 127);
    EXPECT_EQ(crate->getTag(), 7);
    EXPECT_TRUE(crate->isVisible());

    LVSprite* ball = layer->spriteWithUniqueName("ball");
    ASSERT_NE(ball, nullptr);
    expectRect(ball->getTextureRect(), 33, 0, 16, 16);
    // Positions are truncated to whole points: 10.7 → 10, and 320 − 3.9 = 316.1 → 316.
    EXPECT_FLOAT_EQ(ball->getPosition().x, 10);   // 10.7 truncated
    EXPECT_FLOAT_EQ(ball->getPosition().y, 316);  // 320 − 3.9 truncated
    EXPECT_FLOAT_EQ(ball->getRotation(), 45);

    LVSprite* spike = layer->spriteWithUniqueName("spike");
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->getParent(), layer);
    EXPECT_EQ(spike->getBatchNode(), nullptr);
    expectRect(spike->getTextureRect(), 50, 0, 8, 8);
    EXPECT_TRUE(spike->isFlipX());
    // Colour components are scaled the same way: 1 → 255, 0.5 → 127, 0 → 0.
    EXPECT_EQ(spike->getColor().r, 255);
    EXPECT_EQ(spike->getColor().g, 127);
    EXPECT_EQ(spike->getColor().b, 0);

    auto* subLayer = dynamic_cast<LVLayer*>(layer->getChildren()->objectAtIndex(2));
    ASSERT_NE(subLayer, nullptr);
    // Generated layer names start with "UntitledLayer_" followed by a number.
    EXPECT_EQ(subLayer->uniqueName().rfind("UntitledLayer_", 0), 0u);
    EXPECT_EQ(subLayer->getChildrenCount(), 1u) << "a plain node is not a child a layer builds";
    LVSprite* deep = layer->spriteWithUniqueName("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getParent(), subLayer);
    EXPECT_FALSE(deep->isVisible());
    EXPECT_EQ(deep->getBody(), nullptr);
    EXPECT_FALSE(deep->usesPhysics());

    // Depth-first in child order: the batch's two sprites, then the free spike, then the
    // sub-layer's sprite.
    gx::GxArray* all = layer->allSprites();
    ASSERT_EQ(all->count(), 4u);
    EXPECT_EQ(all->objectAtIndex(0), crate);
    EXPECT_EQ(all->objectAtIndex(1), ball);
    EXPECT_EQ(all->objectAtIndex(2), spike);
    EXPECT_EQ(all->objectAtIndex(3), deep);
    ASSERT_EQ(layer->spritesWithTag(7)->count(), 1u);
    EXPECT_EQ(layer->spritesWithTag(7)->objectAtIndex(0), crate);
    EXPECT_EQ(layer->spriteWithUniqueName("nobody"), nullptr);
}

TEST_F(LevelTreeTest, BodiesAndFixturesTakeThePinnedGeometry) {
    LVLayer* layer = buildLayer();
    // Three bodies exist: crate, ball and spike. Deep's Type 3 creates none.
    ASSERT_EQ(world->GetBodyCount(), 3);

    LVSprite* crate = layer->spriteWithUniqueName("crate");
    b2Body* crateBody = crate->getBody();
    ASSERT_NE(crateBody, nullptr);
    EXPECT_EQ(crateBody->GetType(), b2_dynamicBody);
    EXPECT_EQ(reinterpret_cast<LVSprite*>(crateBody->GetUserData().pointer), crate);
    // 32 points per metre: 100 / 32 = 3.125 and 270 / 32 = 8.4375.
    EXPECT_NEAR(crateBody->GetPosition().x, 100.0f / 32, kTolerance);
    EXPECT_NEAR(crateBody->GetPosition().y, 270.0f / 32, kTolerance);
    b2Fixture* hull = crateBody->GetFixtureList();
    ASSERT_NE(hull, nullptr);
    auto* hullInfo = reinterpret_cast<LVFixture*>(hull->GetUserData().pointer);
    ASSERT_NE(hullInfo, nullptr);
    EXPECT_EQ(hullInfo->getName(), "hull");
    EXPECT_EQ(hullInfo->getTag(), 5);
    // Filter bits stay 0 because the shape description gives none.
    EXPECT_EQ(hull->GetFilterData().categoryBits, 0);
    EXPECT_EQ(hull->GetFilterData().maskBits, 0);
    EXPECT_FLOAT_EQ(hull->GetFriction(), 0.5f);
    // A 64 × 32 box, centred 4 right and 2 down of the sprite's centre.
    const std::set<std::pair<float, float>> expectedBox = {
        {-0.875f, -0.5625f}, {1.125f, -0.5625f}, {1.125f, 0.4375f}, {-0.875f, 0.4375f}};
    // 64 × 32 points is 2 × 1 m. The offset of 4 / 32 = 0.125 right and 2 / 32 = 0.0625 down puts
    // the centre at (0.125, −0.0625), so x spans −0.875..1.125 and y spans −0.5625..0.4375.
    EXPECT_EQ(verticesOf(*static_cast<b2PolygonShape*>(hull->GetShape())), expectedBox);

    LVSprite* ball = layer->spriteWithUniqueName("ball");
    ASSERT_NE(ball->getBody(), nullptr);
    // Sprite rotation 45 degrees becomes a Box2D angle of −45 degrees, expressed in radians.
    EXPECT_NEAR(ball->getBody()->GetAngle(), -45 * 0.017453292f, kTolerance);
    b2Fixture* circle = ball->getBody()->GetFixtureList();
    ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
    // LVWidth 40 × x scale 2 = 80 points across, so the radius is 40 points, and 40 / 32 = 1.25 m.
    EXPECT_NEAR(circle->GetShape()->m_radius, 1.25f, kTolerance);
    EXPECT_FLOAT_EQ(ball->getScaleY(), 2) << "a circle takes the x scale on both axes";

    LVSprite* spike = layer->spriteWithUniqueName("spike");
    ASSERT_NE(spike->getBody(), nullptr);
    EXPECT_EQ(spike->getBody()->GetType(), b2_staticBody);
    b2Fixture* triangle = spike->getBody()->GetFixtureList();
    ASSERT_EQ(triangle->GetType(), b2Shape::e_polygon);
    // The flip negates x: (8,0) becomes (−8,0), which is −0.25 m. (0,8) stays at 0.25 m.
    const std::set<std::pair<float, float>> mirrored = {{0, 0}, {-0.25f, 0}, {0, 0.25f}};
    EXPECT_EQ(verticesOf(*static_cast<b2PolygonShape*>(triangle->GetShape())), mirrored);

    // The world steps with the bodies in it: gravity pulls the crate down.
    const float startY = crateBody->GetPosition().y;
    // One sixtieth of a second, with 8 velocity and 3 position iterations. The crate is dynamic
    // with gravity scale 1.
    world->Step(1.0f / 60, 8, 3);
    EXPECT_LT(crateBody->GetPosition().y, startY);
}

TEST_F(LevelTreeTest, SpritesWithoutNameTakeConsecutiveNumbers) {
    json first = spriteNode("", "crate", json::object(), nullptr);
    // The key must be absent for a generated name; an empty value does not count as missing.
    first.erase("UniqueName");
    json second = first;
    json named = spriteNode("", "crate", json::object(), nullptr);
    LVSprite* a = keep(LVSprite::spriteWithDictionary(dictionary(first)));
    LVSprite* b = keep(LVSprite::spriteWithDictionary(dictionary(second)));
    LVSprite* c = keep(LVSprite::spriteWithDictionary(dictionary(named)));
    ASSERT_TRUE(a && b && c);
    const std::string prefix = "UntitledSprite_";
    ASSERT_EQ(a->uniqueName().rfind(prefix, 0), 0u);
    // The number is read from the first sprite, so the test does not depend on how many untitled
    // sprites were made before it.
    const int number = std::stoi(a->uniqueName().substr(prefix.size()));
    EXPECT_EQ(b->uniqueName(), prefix + std::to_string(number + 1));
    EXPECT_EQ(c->uniqueName(), "") << "a present but empty name stays empty";
}

TEST_F(LevelTreeTest, UnusableImagesAndIllegalBatchChildrenBuildNothing) {
    json noImage = spriteNode("lost", "crate", json::object(), nullptr);
    // Without a SheetImage key the sprite is not built.
    noImage.erase("SheetImage");
    json missingFile = spriteNode("lost", "crate", json::object(), nullptr);
    // A SheetImage naming a file that does not exist also builds nothing.
    missingFile["SheetImage"] = directory.file("missing.png");
    // Has a sheet name but no image, so this batch is not built.
    json batchWithoutImage = {{"NodeType", "LVBatch"}, {"SheetName", "items"},
                              {"Children", json::array({spriteNode("inside", "crate", json::object(), nullptr)})}};
    // Has an image but no SheetName. Its layer and batch children are rejected, each with its own
    // printed error.
    json batchWithLayer = {{"NodeType", "LVBatch"}, {"SheetImage", imagePath()},
                           {"Children", json::array({{{"NodeType", "LVLayer"}}, {{"NodeType", "LVBatch"}}})}};
    json layerNode = {{"NodeType", "LVLayer"},
                      {"Children", json::array({noImage, missingFile, batchWithoutImage, batchWithLayer})}};

    // The errors are printed to stdout, so the capture must span the build.
    testing::internal::CaptureStdout();
    LVLayer* layer = keep(LVLayer::layerWithDictionary(dictionary(layerNode)));
    const std::string output = testing::internal::GetCapturedStdout();

    // Only batchWithLayer survives, and it is left empty.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* batch = dynamic_cast<LVBatch*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // With no SheetName, the batch falls back to the generated layer-style name.
    EXPECT_EQ(batch->uniqueName().rfind("UntitledLayer_", 0), 0u);
    EXPECT_NE(output.find("ERROR - CREATING LVBatch WITH NO SHEET NAME"), std::string::npos);
    EXPECT_NE(output.find("ERROR: Batch nodes should not have LVLayer as children."), std::string::npos);
    EXPECT_NE(output.find("ERROR: Batch nodes should not have LVBatch as children."), std::string::npos);
}

TEST_F(LevelTreeTest, DefaultCreatorRunsPostInitOnceMoreInTheLayer) {
    struct CountingSprite : LVSprite {
        void postInit() override { ++calls; }
        int calls = 0;
    };
    // Static, so the capture-less lambda can set it and the test can read it afterwards.
    static CountingSprite* made = nullptr;
    // Any sprite tagged 41 is made by this creator instead of the default one.
    LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(
        [](gx::GxDictionary* node) -> LVSprite* {
            auto* sprite = new CountingSprite();
            // On a failed init the sprite is deleted and null is returned, so no half-built sprite
            // reaches the layer.
            if (!sprite->initWithDictionary(node)) {
                delete sprite;
                return nullptr;
            }
            sprite->autorelease();
            made = sprite;
            return sprite;
        },
        nullptr, 41);
    json layerNode = {{"NodeType", "LVLayer"},
                      {"Children", json::array({spriteNode("counted", "crate", {{"Tag", 41}}, nullptr)})}};
    keep(LVLayer::layerWithDictionary(dictionary(layerNode)));
    ASSERT_NE(made, nullptr);
    // The creator never calls postInit, so the single counted call comes from the layer.
    EXPECT_EQ(made->calls, 1) << "a creator that does not call it leaves the layer's single call";
}

TEST_F(LevelTreeTest, PlainNodeDestroysItsBody) {
    LVNode* node = keep(LVNode::nodeWithDictionary(dictionary({{"NodeType", "LVNode"}})));
    EXPECT_EQ(node->uniqueName().rfind("UntitledNode_", 0), 0u);
    b2BodyDef definition;
    node->setBody(world->CreateBody(&definition));
    ASSERT_EQ(world->GetBodyCount(), 1);
    // Clearing kept, releasing and draining the pool drops the node's remaining references. The
    // body count then falls to 0 only if the node destroys its body when it goes.
    kept.clear();
    node->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(world->GetBodyCount(), 0);
}

}  // namespace
