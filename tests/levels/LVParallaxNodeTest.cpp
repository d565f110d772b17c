/*
 * Checks how a parallax node built from a level's PARALLAX_INFO moves its sprites: by each
 * sprite's ratio when the node moves, by following a sprite, and by continuous scrolling that
 * wraps sprites at the screen edges. It also checks how far the node's index bounds reach.
 * buildParallax writes crates into a layer, lists them with their ratios in one parallax entry and
 * builds the level through the loader fixture; expectAt then checks both the sprite and its body.
 * Ticks made while LevelLoader is paused move nothing. The last test checks that sprites and nodes
 * unhook from each other whichever is destroyed first.
 */
#include "levels/LVParallaxNode.h"

#include "levels/LVSprite.h"
#include "tests/levels/LevelLoaderFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using levels::test::dynamicBox;
using nlohmann::json;

// In points.
constexpr float kTolerance = 1e-3f;

class ParallaxTest : public levels::test::LevelLoaderFixture {
protected:
    // Crates (32 × 32) at the given node positions, all in one parallax entry with their ratios.
    LVParallaxNode* buildParallax(json parallax, const std::vector<std::pair<gx::GxPoint, gx::GxPoint>>& crates) {
        json sprites = json::array();
        json entries = json::array();
        for (size_t index = 0; index < crates.size(); ++index) {
            const std::string name = "crate" + std::to_string(index);
            const gx::GxPoint& position = crates[index].first;
            // Document y is 320 minus node y, so each crate lands exactly at the node position it
            // was given.
            sprites.push_back(spriteNode(name.c_str(), "crate", {{"Position", {position.x, 320 - position.y}}},
                                         dynamicBox()));
            entries.push_back({{"SpriteName", name}, {"RatioX", crates[index].second.x},
                               {"RatioY", crates[index].second.y}});
        }
        // Names a sprite that does not exist, to check that such entries are skipped.
        entries.push_back({{"SpriteName", "nobody"}, {"RatioX", 1}, {"RatioY", 1}});
        parallax["UniqueName"] = "far";
        parallax["ZOrder"] = 3;
        parallax["Sprites"] = entries;
        build({{"NODES_INFO", json::array({{{"NodeType", "LVLayer"}, {"Children", sprites}}})},
               {"PARALLAX_INFO", json::array({parallax})}});
        return static_cast<LVParallaxNode*>(loader->allParallaxes()->objectAtIndex(0));
    }

    LVSprite* crate(int index) { return loader->spriteWithUniqueName("crate" + std::to_string(index)); }

    void expectAt(LVSprite* sprite, float x, float y) {
        EXPECT_NEAR(sprite->getPosition().x, x, kTolerance);
        EXPECT_NEAR(sprite->getPosition().y, y, kTolerance);
        // The body's x in metres × 32 must match the sprite; y is not compared.
        EXPECT_NEAR(sprite->getBody()->GetPosition().x * 32, x, kTolerance);
    }
};

TEST_F(ParallaxTest, SpritesFollowTheNodeByTheirRatios) {
    LVParallaxNode* parallax = buildParallax(json::object(), {{{100, 100}, {0.5f, 2}}, {{200, 100}, {0, 0}}});
    ASSERT_EQ(loader->allParallaxes()->count(), 1u);
    EXPECT_EQ(parallax->getParent(), levelNode);
    EXPECT_EQ(parallax->getZOrder(), 3);
    EXPECT_EQ(parallax->points()->count(), 2u) << "names missing from the level are skipped";
    EXPECT_EQ(crate(0)->parallaxParent(), parallax);
    EXPECT_FLOAT_EQ(parallax->speed(), 1.0f);

    // With the node still at the origin, the first tick leaves crate0 where it is.
    parallax->tick(0.1f);
    expectAt(crate(0), 100, 100);
    parallax->setPosition(gx::GxPoint(10, -4));
    parallax->tick(0.1f);
    // crate0 has ratio (0.5, 2): 100 + 10 × 0.5 = 105 and 100 + (−4) × 2 = 92. crate1 has ratio 0
    // and stays put.
    expectAt(crate(0), 105, 92);
    expectAt(crate(1), 200, 100);
    // A second tick at the same node position changes nothing, since sprites follow the node's
    // position rather than accumulating per tick.
    parallax->tick(0.1f);
    expectAt(crate(0), 105, 92);

    // While paused, the tick ignores the new x of 20, and nothing catches up after unpausing.
    LevelLoader::setPaused(true);
    parallax->setPosition(gx::GxPoint(20, -4));
    parallax->tick(0.1f);
    LevelLoader::setPaused(false);
    expectAt(crate(0), 105, 92);
}

TEST_F(ParallaxTest, FollowingMirrorsTheFollowedSpriteOnTheChosenAxes) {
    LVParallaxNode* parallax = buildParallax(json::object(), {{{100, 100}, {1, 1}}, {{300, 200}, {0, 0}}});
    LVSprite* camera = crate(1);
    // Follows on x only.
    parallax->followSprite(camera, true, false);
    EXPECT_EQ(camera->parallaxFollowing(), parallax);
    camera->setPosition(gx::GxPoint(310, 207));
    parallax->tick(0.1f);
    // The camera moved +10 in x, so the node moves to −10. Its y is not followed and stays 0.
    // crate0 with ratio 1 ends at 100 − 10 = 90.
    EXPECT_FLOAT_EQ(parallax->getPosition().x, -10.0f);
    EXPECT_FLOAT_EQ(parallax->getPosition().y, 0.0f);
    expectAt(crate(0), 90, 100);

    // Passing null also clears the sprite's back-link.
    parallax->followSprite(nullptr, false, false);
    EXPECT_EQ(camera->parallaxFollowing(), nullptr);
}

TEST_F(ParallaxTest, ContinuousScrollingMovesAndWrapsWholeSprites) {
    const gx::GxPoint across(1, 0);
    const gx::GxPoint upright(0, 1);
    const struct {
        int direction;
        gx::GxPoint ratio;
        gx::GxPoint start;
        float seconds;
        gx::GxPoint end;
    } cases[] = {
        {1, across, {20, 100}, 0.5f, {0, 100}},                   // half on screen: not yet
        {1, across, {20, 100}, 1.0f, {460, 100}},                 // left the left edge: to the right end
        {0, across, {460, 100}, 0.5f, {480, 100}},                // half on screen
        {0, across, {460, 100}, 1.0f, {500 - 480 - 480, 100}},    // left the right edge: to the left end
        {2, upright, {100, 20}, 1.0f, {100, 300}},
        {3, upright, {100, 300}, 1.0f, {100, 340 - 320 - 320}},
        {7, {1, 1}, {20, 100}, 1.0f, {60, 140}},                  // no such direction: never wraps
    };
    // Each case builds a fresh level at Speed 40. The 32-point crate is wrapped on a 480 × 320
    // screen, and crate1 with ratio 0 serves as a control.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.direction);
        LVParallaxNode* parallax = buildParallax({{"ContinuousScrolling", true}, {"Direction", entry.direction},
                                                  {"Speed", 40}},
                                                 {{entry.start, entry.ratio}, {{240, 160}, {0, 0}}});
        // For example, direction 1 moves crate0 left by 40 points per second. At 0.5 s it is at 0,
        // right edge 16, still half on screen. At 1 s it is at −20, wholly off, and −20 + 480 =
        // 460.
        parallax->tick(entry.seconds);
        expectAt(crate(0), entry.end.x, entry.end.y);
        expectAt(crate(1), 240, 160);
    }
}

TEST_F(ParallaxTest, ScreenWideTilesWrapBehindEachOther) {
    LVParallaxNode* parallax = buildParallax({{"ContinuousScrolling", true}, {"Direction", 1}, {"Speed", 240}},
                                             {{{240, 100}, {1, 0}}, {{720, 100}, {1, 0}}});
    // The bounds are fixed when the two crates are added at 240 and 720.
    EXPECT_EQ(parallax->maxXIndex(), 2);
    EXPECT_EQ(parallax->minXIndex(), -1);
    // 15 × 32 = 480 points, one screen wide.
    crate(0)->setScaleX(15.0f);  // 480 points wide
    crate(1)->setScaleX(15.0f);
    // At 240 points per second: after 1 s crate0 is at 0 and crate1 at 480. After 2 s crate0 is at
    // −240, wholly off screen, and moves to 720 while crate1 is at 240. The final 0.001 s moves
    // both by 0.24.
    parallax->tick(1.0f);
    parallax->tick(1.0f);
    parallax->tick(0.001f);
    // The first tile left at x = −240 and comes back at 720, behind the other one.
    expectAt(crate(0), 720 - 0.24f, 100);
    expectAt(crate(1), 240 - 0.24f, 100);
}

// A sprite may stand at any number a document gives it. The bounds it widens hold it within Box2D's reach:
// 10 km, 320 000 points at 32 a metre, is 666 screens of 480 across and 1000 of 320 up; no number stands at
// the origin.
TEST_F(ParallaxTest, ASpriteAtAnyNumberWidensTheBoundsAsFarAsBox2DReaches) {
    const float infinite = std::numeric_limits<float>::infinity();
    const float noNumber = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        gx::GxPoint position;
        int maxX, minX, maxY, minY;
    } cases[] = {
        {"huge", {1e38f, 1e38f}, 667, 0, 1001, 0},
        {"huge, below the origin", {-1e38f, -1e38f}, 1, -667, 0, -1001},
        {"infinite", {infinite, -infinite}, 667, 0, 0, -1001},
        {"not a number", {noNumber, noNumber}, 1, -1, 1, -1},
    };
    // Built once; each case then places crate0 in a new node.
    buildParallax(json::object(), {{{100, 100}, {1, 1}}});
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        crate(0)->setPosition(entry.position);
        auto* parallax = LVParallaxNode::nodeWithDictionary(dictionary({{"UniqueName", "near"}}), loader);
        // Adding the sprite widens the new node's bounds from crate0's position.
        parallax->addChild(crate(0), gx::GxPoint(1, 1));
        EXPECT_EQ(parallax->maxXIndex(), entry.maxX);
        EXPECT_EQ(parallax->minXIndex(), entry.minX);
        EXPECT_EQ(parallax->maxYIndex(), entry.maxY);
        EXPECT_EQ(parallax->minYIndex(), entry.minY);
        parallax->removeChild(crate(0));
        // Its scheduled tick keeps it until it is cleaned up; the frame's end lets it go.
        parallax->cleanup();
        gx::GxPoolManager::sharedPoolManager()->pop();
    }
}

TEST_F(ParallaxTest, SpritesAndNodesForgetEachOtherWhicheverGoesFirst) {
    buildParallax(json::object(), {{{100, 100}, {1, 1}}});
    LVSprite* sprite = crate(0);
    // Retained so the sprite outlives the standalone node and the loader.
    sprite->retain();
    auto* standalone = LVParallaxNode::nodeWithDictionary(dictionary({{"UniqueName", "near"}}), loader);
    standalone->retain();
    // Adding the sprite to this node takes it out of "far".
    standalone->addChild(sprite, gx::GxPoint(1, 1));
    standalone->followSprite(sprite, true, true);
    EXPECT_EQ(sprite->parallaxParent(), standalone);
    EXPECT_EQ(loader->allParallaxes()->count(), 1u);
    auto* far = static_cast<LVParallaxNode*>(loader->allParallaxes()->objectAtIndex(0));
    EXPECT_EQ(far->points()->count(), 0u) << "the sprite moved to the other node";
    // Its scheduled tick keeps it until it is cleaned up, as its parent's removal would.
    standalone->cleanup();
    standalone->release();
    // Releasing and draining the pool destroys the node, which must clear both links on the
    // sprite.
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(sprite->parallaxParent(), nullptr);
    EXPECT_EQ(sprite->parallaxFollowing(), nullptr);

    auto* holder = LVParallaxNode::nodeWithDictionary(dictionary({{"UniqueName", "holder"}}), loader);
    holder->retain();
    holder->addChild(sprite, gx::GxPoint(1, 1));
    // With the loader gone, the sprite's release below is what destroys it.
    releaseLoader();
    sprite->release();
    EXPECT_EQ(holder->points()->count(), 0u) << "the sprite dropped itself when it went";
    holder->cleanup();
    holder->release();
    // A null dictionary builds no node.
    EXPECT_EQ(LVParallaxNode::nodeWithDictionary(nullptr, nullptr), nullptr);
}

}  // namespace
