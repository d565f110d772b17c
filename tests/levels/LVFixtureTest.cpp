/*
 * Exercises how sprite documents become Box2D bodies and fixtures. Polygon vertices are converted
 * from pixels to metres, mirrored with the sprite's flips and kept counter-clockwise, and polygons
 * outside Box2D's limits are dropped with a log line. Boxes, circles, body types, positions and
 * opacity are read with clamping. Each case builds a sprite through spriteWith on the world that
 * LevelWorldFixture provides. The last tests use StepListener to act during a world step, while
 * Box2D is locked, and check that fixture rebuilds are refused there and that removal waits until
 * the main layer draws and the autorelease pool is popped.
 */
#include "levels/LVFixture.h"
#include "levels/LVLayer.h"
#include "levels/LVSprite.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxString.h"
#include "tests/levels/LevelWorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using nlohmann::json;

constexpr float kTolerance = 1e-5f;

class FixtureTest : public levels::test::LevelWorldFixture {
protected:
    // Builds one sprite of image "crate" named name (default "probe", the name the position log
    // line expects) from a texture block and a physics block, and hands it to keep.
    LVSprite* spriteWith(json texture, json physics, const char* name = "probe") {
        return keep(LVSprite::spriteWithDictionary(dictionary(spriteNode(name, "crate", texture, physics))));
    }

    static json bodyOfType(int type, const json& shapes) {
        // Every body carries a linear velocity of (3, 4), whose length 5 the BodyTypes test
        // checks; ST_ComplexShapes holds the list of shapes.
        return {{"Type", type}, {"LinearVelocity", {3, 4}}, {"ST_ComplexShapes", shapes}};
    }
};

struct PolygonCase {
    const char* name;
    bool flipX;
    bool flipY;
    std::vector<std::pair<float, float>> vertices;  // metres, in stored order
};

void PrintTo(const PolygonCase& polygon, std::ostream* out) {
    *out << polygon.name;
}

class PolygonOrder : public FixtureTest, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(PolygonOrder, MirrorsWithTheSpriteAndKeepsTheWindingCounterClockwise) {
    const PolygonCase& polygon = GetParam();
    // Scale (2, 1) doubles x, so at 32 pixels per metre the points (0,0), (16,0), (0,32) become
    // (0,0), (1,0), (0,1) in the unflipped case.
    LVSprite* sprite = spriteWith({{"FlipX", polygon.flipX}, {"FlipY", polygon.flipY}, {"Scale", {2, 1}}}, nullptr);
    ASSERT_NE(sprite, nullptr);
    gx::GxArray* points = gx::GxArray::create();
    for (const char* text : {"{0,0}", "{16,0}", "{0,32}"}) {
        points->addObject(gx::GxString::create(text));
    }
    const std::vector<b2Vec2> vertices = LVFixture::polygonVertices(points, sprite);
    ASSERT_EQ(vertices.size(), polygon.vertices.size());
    for (size_t index = 0; index < vertices.size(); ++index) {
        EXPECT_NEAR(vertices[index].x, polygon.vertices[index].first, kTolerance) << "vertex " << index;
        EXPECT_NEAR(vertices[index].y, polygon.vertices[index].second, kTolerance) << "vertex " << index;
    }
}

// One flip mirrors the triangle and turns its winding clockwise, so the expected order is
// reversed: flipping x gives (0,0), (-1,0), (0,1), which is stored as (0,1), (-1,0), (0,0).
// Flipping both axes mirrors twice, which keeps the winding and the original order.
INSTANTIATE_TEST_SUITE_P(
    Flips, PolygonOrder,
    ::testing::Values(PolygonCase{"unflipped", false, false, {{0, 0}, {1, 0}, {0, 1}}},
                      PolygonCase{"flippedX", true, false, {{0, 1}, {-1, 0}, {0, 0}}},
                      PolygonCase{"flippedY", false, true, {{0, -1}, {1, 0}, {0, 0}}},
                      PolygonCase{"flippedBoth", true, true, {{0, 0}, {-1, 0}, {0, -1}}}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

TEST_F(FixtureTest, PolygonsOutsideThreeToEightPointsAreSkippedWithALogLine) {
    // Builds a regular polygon of count points with a radius of 16 pixels, written as strings of
    // the "{x,y}" form the document uses.
    auto polygonOf = [](int count) {
        json points = json::array();
        for (int index = 0; index < count; ++index) {
            const double angle = 2 * M_PI * index / count;
            points.push_back("{" + std::to_string(16 * std::cos(angle)) + "," + std::to_string(16 * std::sin(angle)) +
                             "}");
        }
        return points;
    };
    // Of the four polygons, only the 3- and 8-point ones fall within Box2D's 3-to-8 vertex range;
    // the 2- and 9-point ones must be skipped.
    json shapes = json::array({{{"LVShapePositionOffset", {0, 0}},
                                {"Fixture", json::array({polygonOf(3), polygonOf(2), polygonOf(9), polygonOf(8)})}}});
    // Capture starts before the sprite is built, because the skip messages are written while the
    // fixtures are created.
    testing::internal::CaptureStdout();
    LVSprite* sprite = spriteWith(json::object(), bodyOfType(2, shapes));
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(sprite->getBody(), nullptr);
    std::vector<int> counts;
    for (b2Fixture* fixture = sprite->getBody()->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        counts.push_back(static_cast<b2PolygonShape*>(fixture->GetShape())->m_count);
    }
    EXPECT_EQ(counts, (std::vector<int>{8, 3})) << "Box2D lists the newest fixture first";
    EXPECT_NE(output.find("polygon of 2 points"), std::string::npos);
    EXPECT_NE(output.find("polygon of 9 points"), std::string::npos);
}

TEST_F(FixtureTest, PolygonsWithoutAreaAreSkipped) {
    // Points on one line, and points that Box2D would weld into one.
    const json flat = json::array({"{0,0}", "{8,0}", "{16,0}"});
    // These points lie 0.01 pixel apart, far closer than Box2D's weld distance once converted to
    // metres.
    const json welded = json::array({"{0,0}", "{0.01,0}", "{0,0.01}", "{0.01,0.01}"});
    const json triangle = json::array({"{0,0}", "{8,0}", "{0,8}"});
    json shapes = json::array({{{"LVShapePositionOffset", {0, 0}}, {"Fixture", json::array({flat, welded, triangle})}}});
    testing::internal::CaptureStdout();
    LVSprite* sprite = spriteWith(json::object(), bodyOfType(2, shapes));
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(sprite->getBody(), nullptr);
    ASSERT_NE(sprite->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(sprite->getBody()->GetFixtureList()->GetNext(), nullptr) << "only the triangle is built";
    EXPECT_NE(output.find("polygon without area"), std::string::npos);
}

// Box2D stops the program on a body placed beyond the float range.
TEST_F(FixtureTest, ASpriteBeyondTheFloatRangeGetsNoBody) {
    const json triangle = json::array({"{0,0}", "{8,0}", "{0,8}"});
    json shapes = json::array({{{"LVShapePositionOffset", {0, 0}}, {"Fixture", json::array({triangle})}}});
    // 1e39 exceeds the largest float (about 3.4e38), so each position has one coordinate that
    // cannot be held as a finite float; the x and y coordinates are each tried.
    for (const json& position : {json::array({1e39, 100}), json::array({100, -1e39})}) {
        SCOPED_TRACE(position.dump());
        testing::internal::CaptureStdout();
        LVSprite* sprite = spriteWith({{"Position", position}}, bodyOfType(2, shapes));
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getBody(), nullptr);
        EXPECT_NE(output.find("probe has no finite position"), std::string::npos) << output;
    }
    // Neither attempt may leave a body in the world.
    EXPECT_EQ(world->GetBodyCount(), 0);
}

TEST_F(FixtureTest, OpacityBeyondTheIntRangeIsHeldToIt) {
    // Opacity is scaled by 255 and truncated, so 0.5 gives 127, not 128; values far outside the
    // range must land on 255 or 0.
    const std::pair<double, int> cases[] = {{0.5, 127}, {1, 255}, {1e39, 255}, {-1e39, 0}};
    for (const auto& [opacity, expected] : cases) {
        LVSprite* sprite = spriteWith({{"Opacity", opacity}}, nullptr);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOpacity(), expected) << opacity;
    }
}

struct ShapeCase {
    const char* name;
    json shape;
    gx::GxPoint scale;
    float halfWidth;   // or the radius of a circle
    float halfHeight;  // 0 for a circle
    // The sprite's y scale once the shape is built; for circles the cases expect it to follow the
    // x scale.
    float scaleYAfter;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class ShapeSizes : public FixtureTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeSizes, BoxesAndCirclesInMetres) {
    const ShapeCase& shape = GetParam();
    json description = shape.shape;
    // A zero offset keeps the shape centred on the body, so its bounds are symmetric about the
    // origin.
    description["LVShapePositionOffset"] = {0, 0};
    LVSprite* sprite = spriteWith({{"Scale", {shape.scale.x, shape.scale.y}}},
                                  bodyOfType(2, json::array({description})));
    ASSERT_NE(sprite->getBody(), nullptr);
    b2Fixture* fixture = sprite->getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), shape.scaleYAfter);
    if (fixture->GetType() == b2Shape::e_circle) {
        EXPECT_NEAR(fixture->GetShape()->m_radius, shape.halfWidth, kTolerance);
        return;
    }
    b2AABB box;
    // The bounds are computed at the identity transform, so they give the half extents in the
    // shape's own frame.
    fixture->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    const float skin = fixture->GetShape()->m_radius;  // Box2D widens a polygon's box by its skin
    EXPECT_NEAR(box.upperBound.x - skin, shape.halfWidth, kTolerance);
    EXPECT_NEAR(box.lowerBound.x + skin, -shape.halfWidth, kTolerance);
    EXPECT_NEAR(box.upperBound.y - skin, shape.halfHeight, kTolerance);
    EXPECT_NEAR(box.lowerBound.y + skin, -shape.halfHeight, kTolerance);
    EXPECT_GT(sprite->getBody()->GetMass(), 0.0f) << "a box always has an area";
}

// A 64 by 32 pixel box at 32 pixels per metre has half extents 1 and 0.5, and an x scale of -1
// must not change that size. A box without LVWidth or LVHeight falls back to kMinimumBoxHalfExtent
// on both axes. A circle of width 40 at x scale 2 has a radius of 40 × 2 / 2 / 32 = 1.25 m, and
// its y scale is expected to become the x scale, sign included.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizes,
    ::testing::Values(
        ShapeCase{"box", {{"LVWidth", 64}, {"LVHeight", 32}, {"Density", 1}}, {1, 1}, 1.0f, 0.5f, 1},
        ShapeCase{"boxOfNegativeScale", {{"LVWidth", 64}, {"LVHeight", 32}, {"Density", 1}}, {-1, 1}, 1.0f, 0.5f, 1},
        ShapeCase{"boxWithoutSize", {{"Density", 1}}, {1, 1}, LVFixture::kMinimumBoxHalfExtent,
                  LVFixture::kMinimumBoxHalfExtent, 1},
        ShapeCase{"circle", {{"IsCircle", true}, {"LVWidth", 40}}, {2, 1}, 1.25f, 0, 2},
        ShapeCase{"circleOfNegativeScale", {{"IsCircle", true}, {"LVWidth", 40}}, {-2, 1}, 1.25f, 0, -2}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

struct BodyTypeCase {
    const char* name;
    int documentType;
    bool hasBody;
    b2BodyType bodyType;
};

void PrintTo(const BodyTypeCase& bodyType, std::ostream* out) {
    *out << bodyType.name;
}

class BodyTypes : public FixtureTest, public ::testing::WithParamInterface<BodyTypeCase> {};

TEST_P(BodyTypes, DocumentTypesAreHeldToWhatBox2DKnows) {
    const BodyTypeCase& bodyType = GetParam();
    LVSprite* sprite =
        spriteWith(json::object(), bodyOfType(bodyType.documentType, json::array({{{"LVShapePositionOffset", {0, 0}},
                                                                                   {"LVWidth", 8},
                                                                                   {"LVHeight", 8}}})));
    // Document type 3 means no body at all; the other cases expect a body even for types outside 0
    // to 2.
    ASSERT_EQ(sprite->getBody() != nullptr, bodyType.hasBody);
    if (!bodyType.hasBody) {
        EXPECT_EQ(world->GetBodyCount(), 0);
        return;
    }
    EXPECT_EQ(sprite->getBody()->GetType(), bodyType.bodyType);
    // No "GravityScale" in the document: gravity leaves the body alone.
    EXPECT_FLOAT_EQ(sprite->getBody()->GetGravityScale(), 0);
    const b2Vec2 velocity = sprite->getBody()->GetLinearVelocity();
    // The static case expects zero speed even though the document gives (3, 4); the other cases
    // expect the length 5.
    const float expectedSpeed = bodyType.bodyType == b2_staticBody ? 0.0f : 5.0f;
    EXPECT_NEAR(velocity.Length(), expectedSpeed, kTolerance);
}

// Document types 0, 1 and 2 map to static, kinematic and dynamic. -4 and 9 check the clamping at
// each end, and the body type of the "none" case is never read.
INSTANTIATE_TEST_SUITE_P(Types, BodyTypes,
                         ::testing::Values(BodyTypeCase{"static", 0, true, b2_staticBody},
                                           BodyTypeCase{"kinematic", 1, true, b2_kinematicBody},
                                           BodyTypeCase{"dynamic", 2, true, b2_dynamicBody},
                                           BodyTypeCase{"none", 3, false, b2_staticBody},
                                           BodyTypeCase{"belowRange", -4, true, b2_staticBody},
                                           BodyTypeCase{"aboveRange", 9, true, b2_dynamicBody}),
                         [](const ::testing::TestParamInfo<BodyTypeCase>& info) { return info.param.name; });

// Calls a function from inside the world step, where the world is locked.
class StepListener : public b2ContactListener {
public:
    explicit StepListener(std::function<void()> action) : action_(std::move(action)) {}
    // Only the first contact runs the action; clearing action_ afterwards keeps later contacts in
    // the same step from repeating it.
    void BeginContact(b2Contact*) override {
        if (action_) {
            action_();
            action_ = nullptr;
        }
    }

private:
    std::function<void()> action_;
};

json overlappingBox() {
    // Both sprites get this 32 by 32 pixel dynamic box at the same default position, so they
    // overlap and the first world step reports a contact.
    return json::array({{{"Name", "hull"}, {"LVShapePositionOffset", {0, 0}}, {"LVWidth", 32}, {"LVHeight", 32},
                         {"Density", 1}}});
}

TEST_F(FixtureTest, RebuildingFixturesWhileTheWorldStepsKeepsThemAll) {
    LVSprite* first = spriteWith(json::object(), bodyOfType(2, overlappingBox()), "first");
    LVSprite* second = spriteWith(json::object(), bodyOfType(2, overlappingBox()), "second");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->getFixtures()->count(), 1u);
    bool called = false;
    // The lambda runs inside BeginContact, while Box2D is locked and will not create fixtures.
    StepListener listener([&] {
        called = true;
        first->createFixtures();
    });
    world->SetContactListener(&listener);
    // The refusal is reported on stdout, so the capture must span the step.
    testing::internal::CaptureStdout();
    world->Step(1.0f / 60, 8, 3);
    const std::string output = testing::internal::GetCapturedStdout();
    world->SetContactListener(nullptr);
    ASSERT_TRUE(called);
    EXPECT_NE(output.find("ERROR: Cannot create fixture for body, because Box2d is Locked."), std::string::npos);
    // The failed rebuild must keep the old fixture and its wrapper, which is still the one on the
    // body.
    ASSERT_EQ(first->getFixtures()->count(), 1u);
    EXPECT_EQ(static_cast<LVFixture*>(first->getFixtures()->objectAtIndex(0))->getFixture(),
              first->getBody()->GetFixtureList());

    first->createFixtures();  // outside the step it rebuilds them
    ASSERT_EQ(first->getFixtures()->count(), 1u);
    // The new Box2D fixture's user data points back at its LVFixture wrapper.
    EXPECT_EQ(reinterpret_cast<LVFixture*>(first->getBody()->GetFixtureList()->GetUserData().pointer),
              first->getFixtures()->objectAtIndex(0));
}

TEST_F(FixtureTest, RemovalDuringTheWorldStepWaitsForTheMainLayerToDraw) {
    LVLayer* layer = keep(LVLayer::layerWithDictionary(dictionary(
        {{"NodeType", "LVLayer"},
         {"Children", json::array({spriteNode("doomed", "crate", json::object(), bodyOfType(2, overlappingBox())),
                                   spriteNode("other", "crate", json::object(), bodyOfType(2, overlappingBox()))})}})));
    // Marked as the main layer so that its draw handles the objects marked for removal.
    layer->setIsMainLayer(true);
    LVSprite* doomed = layer->spriteWithUniqueName("doomed");
    ASSERT_NE(doomed, nullptr);
    StepListener listener([&] { doomed->removeSelf(); });
    world->SetContactListener(&listener);
    world->Step(1.0f / 60, 8, 3);
    world->SetContactListener(nullptr);

    EXPECT_EQ(doomed->getParent(), layer) << "removal waits for the step to end";
    EXPECT_EQ(world->GetBodyCount(), 2);
    EXPECT_TRUE(settings->markedObjects()->containsObject(doomed));

    // Drawing the main layer carries out the deferred removal and empties the marked list.
    layer->draw();
    EXPECT_EQ(layer->spriteWithUniqueName("doomed"), nullptr);
    EXPECT_EQ(settings->markedObjects()->count(), 0u);
    // The body count is checked after popping the autorelease pool, which releases the removed
    // sprite along with its body.
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(world->GetBodyCount(), 1) << "the removed sprite's body went with it";
    ASSERT_NE(layer->spriteWithUniqueName("other"), nullptr);

    layer->spriteWithUniqueName("other")->removeSelf();  // outside the step: at once
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(FixtureTest, TwoSpritesOfOneNameMarkedInTheStepBothGo) {
    LVLayer* layer = keep(LVLayer::layerWithDictionary(dictionary(
        {{"NodeType", "LVLayer"},
         {"Children", json::array({spriteNode("twin", "crate", json::object(), bodyOfType(2, overlappingBox())),
                                   spriteNode("twin", "crate", json::object(), bodyOfType(2, overlappingBox()))})}})));
    layer->setIsMainLayer(true);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* first = static_cast<LVSprite*>(layer->getChildren()->objectAtIndex(0));
    auto* second = static_cast<LVSprite*>(layer->getChildren()->objectAtIndex(1));
    // first is removed twice within the step, and both twins share the name "twin", so marking
    // must go by object, not by name.
    StepListener listener([&] {
        first->removeSelf();
        second->removeSelf();
        first->removeSelf();
    });
    world->SetContactListener(&listener);
    world->Step(1.0f / 60, 8, 3);
    world->SetContactListener(nullptr);
    EXPECT_EQ(settings->markedObjects()->count(), 2u) << "each object is marked once";

    layer->draw();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Once the pool is popped, both bodies are gone even though the sprites shared one name.
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(world->GetBodyCount(), 0);
}

}  // namespace
