/*
 * Checks how a sprite walks a path read from a level's bezier: its position after each frame, the
 * order of its "point" and "end" notifications, and whether the movement ends. It also checks how
 * pausing, orientation, delta moves and cancellation change the walk. PathTest builds a
 * two-segment road and a walker through the loader fixture. The parameterised walks call
 * sprite->update frame by frame while PathRecorder gathers the notifications. The remaining tests
 * drive an LVPathNode directly and check LVPathNode::angle.
 */
#include "levels/LVPathNode.h"

#include "levels/LVSprite.h"
#include "tests/levels/LevelLoaderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using levels::test::dynamicBox;
using nlohmann::json;

constexpr float kTolerance = 1e-3f;

// The order in which a sprite's path notifications arrive: "point" and "end".
class PathRecorder : public gx::GxObject {
public:
    // Registers for both notifications on the sprite and appends each one to events in arrival
    // order.
    explicit PathRecorder(LVSprite* sprite) {
        sprite->registerPathMovementChangedPointObserver(this, static_cast<gx::SEL_CallFuncO>(&PathRecorder::point));
        sprite->registerPathMovementEndedObserver(this, static_cast<gx::SEL_CallFuncO>(&PathRecorder::end));
    }
    void point(gx::GxObject*) { events += "point "; }
    void end(gx::GxObject*) { events += "end "; }

    std::string events;
};

// endsMovement says whether the sprite's pathNode is null once all frames have run.
struct Walk {
    const char* name;
    json path;
    float frame;
    std::vector<gx::GxPoint> positions;  // after each frame
    std::string events;
    bool endsMovement;
};

// Lets gtest print a case by its name.
void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

class PathTest : public levels::test::LevelLoaderFixture, public ::testing::WithParamInterface<Walk> {
protected:
    // A road of three points, (40,20) → (140,20) → (140,120) in node coordinates, and a walker on it.
    void buildRoad(json path, json walkerPosition = {40, 300}) {
        // Document y 300 and 200 become node y 20 and 120, that is 320 − y.
        const json road = {{"NodeType", "LVBezier"},
                           {"TextureProperties", {{"UniqueName", "road"}, {"IsSimpleLine", true}, {"IsPath", true}}},
                           {"Curves", json::array({{{"StartPoint", {40, 300}}, {"EndPoint", {140, 300}}},
                                                   {{"StartPoint", {140, 300}}, {"EndPoint", {140, 200}}}})}};
        json walker = spriteNode("walker", "crate", {{"Position", walkerPosition}}, dynamicBox());
        // emplace leaves any PathName already in path untouched.
        path.emplace("PathName", "road");
        walker["PathProperties"] = path;
        build({{"NODES_INFO", json::array({{{"NodeType", "LVLayer"}, {"Children", json::array({road, walker})}}})}});
        sprite = loader->spriteWithUniqueName("walker");
        ASSERT_NE(sprite, nullptr);
    }

    LVSprite* sprite = nullptr;
};

TEST_P(PathTest, WalksThePointsWithItsNotifications) {
    const Walk& walk = GetParam();
    buildRoad(walk.path);
    ASSERT_NE(sprite->pathNode(), nullptr);
    PathRecorder recorder(sprite);
    for (size_t index = 0; index < walk.positions.size(); ++index) {
        SCOPED_TRACE("frame " + std::to_string(index + 1));
        sprite->update(walk.frame);
        EXPECT_NEAR(sprite->getPosition().x, walk.positions[index].x, kTolerance);
        EXPECT_NEAR(sprite->getPosition().y, walk.positions[index].y, kTolerance);
    }
    EXPECT_EQ(recorder.events, walk.events);
    // Cyclic walks keep their path node after an end; one-way walks drop it.
    EXPECT_EQ(sprite->pathNode() == nullptr, walk.endsMovement);
    // The body goes with the sprite.
    const gx::GxPoint last = walk.positions.back();
    // The body must follow on both axes, at 32 points per metre.
    EXPECT_NEAR(sprite->getBody()->GetPosition().x * 32, last.x, kTolerance);
    EXPECT_NEAR(sprite->getBody()->GetPosition().y * 32, last.y, kTolerance);
}

// In OneSecondPerSegment each 0.5 s frame covers 50 points, half of a 100-point segment: x runs 40
// → 90 → 140, then y runs 20 → 70 → 120. A cyclic walk sends "end" at (140,120) and keeps moving.
// PathStartPoint 1 starts from the last point and walks back to (40,20).
INSTANTIATE_TEST_SUITE_P(
    Paths, PathTest,
    ::testing::Values(
        Walk{"OneSecondPerSegment",
             {{"PathSpeed", 2}, {"PathStartAtLaunch", true}},
             0.5f,
             {{40, 20}, {90, 20}, {140, 20}, {140, 70}, {140, 120}, {140, 120}},
             "point point end ",
             true},
        // Without a speed every segment is crossed at once instead of through 0 / 0.
        Walk{"NoSpeed", {{"PathStartAtLaunch", true}}, 0.5f, {{140, 20}, {140, 120}, {140, 120}}, "point point end ",
             true},
        Walk{"CyclicWalksBack",
             {{"PathSpeed", 2}, {"PathStartAtLaunch", true}, {"PathIsCyclic", true}},
             1.0f,
             {{40, 20}, {140, 20}, {140, 120}, {140, 120}, {140, 20}, {40, 20}},
             "point point end point point point ",
             false},
        Walk{"CyclicStartsAgainFromTheFirstPoint",
             {{"PathSpeed", 2}, {"PathStartAtLaunch", true}, {"PathIsCyclic", true}, {"PathOtherEnd", true}},
             1.0f,
             {{40, 20}, {140, 20}, {140, 120}, {140, 120}, {140, 20}, {140, 120}},
             "point point end point point point ",
             false},
        Walk{"Reversed",
             {{"PathSpeed", 2}, {"PathStartAtLaunch", true}, {"PathStartPoint", 1}},
             1.0f,
             {{140, 120}, {140, 20}, {40, 20}, {40, 20}},
             "point point end ",
             true}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// Reuses PathTest's road for tests that take no parameter.
class PathMovementTest : public PathTest {};

TEST_F(PathMovementTest, WaitsForItsStartAndForTheLevelToRun) {
    buildRoad({{"PathSpeed", 2}});
    ASSERT_NE(sprite->pathNode(), nullptr);
    // Without PathStartAtLaunch the path node starts paused, so the next update leaves the walker
    // at its start.
    EXPECT_TRUE(sprite->pathNode()->isPaused());
    sprite->update(1.0f);
    EXPECT_NEAR(sprite->getPosition().x, 40.0f, kTolerance);
    EXPECT_NEAR(sprite->getPosition().y, 20.0f, kTolerance);

    sprite->startPathMovement();
    EXPECT_TRUE(sprite->isPathStarted());
    // While the level is paused, updates do not advance the current point.
    LevelLoader::setPaused(true);
    sprite->update(1.0f);
    sprite->update(1.0f);
    LevelLoader::setPaused(false);
    EXPECT_EQ(sprite->pathNode()->currentPoint(), 0);
    // Two seconds of running take the walker to x = 140.
    sprite->update(1.0f);
    sprite->update(1.0f);
    EXPECT_NEAR(sprite->getPosition().x, 140.0f, kTolerance);
}

TEST_F(PathMovementTest, TurnsAlongThePathAndMovesByItsDisplacement) {
    buildRoad({{"PathSpeed", 2}, {"PathStartAtLaunch", true}, {"PathOrientation", 1}});
    sprite->update(0.5f);
    // Straight to the right: 270 degrees, and a quarter more, kept at 360.
    EXPECT_FLOAT_EQ(sprite->getRotation(), 360.0f);

    // The walker now starts at (300, 300) in node coordinates, since 320 − 20 = 300.
    buildRoad({{"PathSpeed", 2}, {"PathStartAtLaunch", true}, {"PathStartPoint", 1}, {"PathMoveDelta", true}},
              {300, 20});
    sprite->update(0.5f);
    // The first step goes from the first stored point to the last one.
    EXPECT_NEAR(sprite->getPosition().x, 400.0f, kTolerance);
    EXPECT_NEAR(sprite->getPosition().y, 400.0f, kTolerance);
}

TEST_F(PathMovementTest, AnObserverMayCancelTheMovementWhileItIsTold) {
    // With no speed, the first update crosses the first segment at once and sends "point".
    buildRoad({{"PathStartAtLaunch", true}});
    class Canceller : public gx::GxObject {
    public:
        void cancel(gx::GxObject* object) { static_cast<LVSprite*>(object)->cancelPathMovement(); }
    } canceller;
    sprite->registerPathMovementChangedPointObserver(&canceller, static_cast<gx::SEL_CallFuncO>(&Canceller::cancel));
    sprite->update(0.5f);
    // The cancel made during the notification takes effect at once.
    EXPECT_EQ(sprite->pathNode(), nullptr);
    sprite->update(0.5f);
    // The cancelled walker stays at the point it had reached.
    EXPECT_NEAR(sprite->getPosition().x, 140.0f, kTolerance);
    EXPECT_NEAR(sprite->getPosition().y, 20.0f, kTolerance);
}

TEST_F(PathMovementTest, OnePointPathWithoutTimeStaysOnItsPoint) {
    buildRoad({});
    // A path of one point, driving the walker sprite.
    auto* node = new LVPathNode({gx::GxPoint(7, 9)}, sprite);
    node->setDuration(0.0f);
    node->setPaused(false);
    node->update(0.25f);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, 9.0f);
    // Balances the new.
    node->release();
}

TEST(PathAngle, DegreesFromPointToPoint) {
    const struct {
        gx::GxPoint a;
        gx::GxPoint b;
        float degrees;
    } cases[] = {{{10, 0}, {0, 0}, 270}, {{0, 0}, {10, 0}, 90}, {{0, 0}, {0, 10}, 0},
                 {{0, 10}, {0, 0}, 180}, {{0, 0}, {10, 10}, 45}, {{10, 0}, {0, 10}, 315}};
    for (const auto& entry : cases) {
        // 0 degrees points along +y and 90 along +x, measured clockwise. From (10,0) to (0,0) is
        // −x, giving 270. From (10,0) to (0,10) is up and left, giving 315.
        EXPECT_NEAR(LVPathNode::angle(entry.a, entry.b), entry.degrees, 1e-4f);
    }
}

}  // namespace
