/*
 * Checks the follow action, which moves its target layer so that the followed hero node sits at
 * the centre of a 480 × 320 window, optionally clamped to a boundary rectangle. The fixture sets
 * the shared director's window size and restores the saved size afterwards. It also owns the
 * follow it creates with new until TearDown releases it. Each position check places the hero,
 * steps one frame, then reads the layer position, in that order. Other tests cover ending with the
 * hero's running state, the reference taken on the hero, stop, and what copy carries over.
 */
#include "ActionProbes.h"

#include "engine/scene/GxDirector.h"
#include "engine/scene/GxFollow.h"
#include "engine/scene/GxNode.h"

#include <cfloat>

namespace {

using gx::GxPoint;
using gx::GxRect;

// A 480 × 320 screen; the layer (target) follows the hero (followed node).
class GxFollowTest : public probes::PoolDrainingTest {
protected:
    void SetUp() override {
        director = gx::GxDirector::sharedDirector();
        // The director is shared, so its size is saved here and restored in TearDown to keep other
        // tests unaffected.
        savedWinSize = director->getWinSize();
        director->setWinSizeInPoints(gx::GxSize(480, 320));
        layer = gx::GxNode::create();
        hero = gx::GxNode::create();
        follow = new gx::GxFollow();
    }
    void TearDown() override {
        // The follow was made with new rather than create, so the fixture releases it itself.
        follow->release();
        director->setWinSizeInPoints(savedWinSize);
        PoolDrainingTest::TearDown();
    }

    // The layer's position after one frame with the hero at the given point.
    GxPoint layerPositionFor(const GxPoint& heroPosition) {
        hero->setPosition(heroPosition);
        // One 1/60 s step applies the follow once, so the hero must be placed before it.
        follow->step(1.0f / 60.0f);
        return layer->getPosition();
    }

    gx::GxDirector* director = nullptr;
    gx::GxSize savedWinSize;
    gx::GxNode* layer = nullptr;
    gx::GxNode* hero = nullptr;
    gx::GxFollow* follow = nullptr;
};

TEST_F(GxFollowTest, WithoutBoundaryTheHeroStaysInTheMiddle) {
    // Fields within FLT_EPSILON of 0 count as the zero rectangle.
    ASSERT_TRUE(follow->initWithTarget(hero, GxRect(FLT_EPSILON / 2, 0, 0, -FLT_EPSILON / 2)));
    EXPECT_FALSE(follow->isBoundarySet());
    follow->startWithTarget(layer);

    const GxPoint cases[] = {{0, 0}, {1000, -50}, {-300.5f, 999}};
    for (const GxPoint& heroPosition : cases) {
        // Example: hero (1000, −50) gives layer (240 − 1000, 160 + 50) = (−760, 210).
        const GxPoint expected = GxPoint(240, 160) - heroPosition;
        EXPECT_TRUE(layerPositionFor(heroPosition).equals(expected)) << heroPosition.x << "," << heroPosition.y;
    }
}

TEST_F(GxFollowTest, BoundaryClampsTheLayerSoTheLevelNeverLeavesTheScreen) {
    ASSERT_TRUE(follow->initWithTarget(hero, GxRect(0, 0, 960, 640)));
    EXPECT_TRUE(follow->isBoundarySet());
    follow->startWithTarget(layer);

    struct Case {
        GxPoint hero;
        GxPoint layer;
    };
    // With a 960 × 640 level the cases keep the layer within x ∈ [−480, 0] and y ∈ [−320, 0]; hero
    // (2000, 100) would give (−1760, 60), which clamps to (−480, 0).
    const Case cases[] = {
        {{480, 320}, {-240, -160}},   // inside: centred
        {{0, 0}, {0, 0}},             // bottom-left corner: clamped to the right and top bounds
        {{960, 640}, {-480, -320}},   // top-right corner: clamped to the left and bottom bounds
        {{2000, 100}, {-480, 0}},
        {{100, -500}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(layerPositionFor(c.hero).equals(c.layer)) << c.hero.x << "," << c.hero.y;
    }
}

TEST_F(GxFollowTest, BoundaryNarrowerThanTheScreenPinsThatAxis) {
    // 240 wide (narrower than 480) and 640 high: x pinned at the mean of −(-200) and −(40−480+240).
    ASSERT_TRUE(follow->initWithTarget(hero, GxRect(40, 0, 240, 640)));
    follow->startWithTarget(layer);

    const GxPoint first = layerPositionFor(GxPoint(0, 320));
    const GxPoint second = layerPositionFor(GxPoint(900, 500));
    // x stays at 80 for two far-apart heroes, so the narrow axis ignores the hero.
    EXPECT_FLOAT_EQ(first.x, 80.0f);
    EXPECT_FLOAT_EQ(second.x, 80.0f);
    // y still follows: 160 − 320 = −160 is in range, while 160 − 500 = −340 clamps to −320.
    EXPECT_FLOAT_EQ(first.y, -160.0f);
    EXPECT_FLOAT_EQ(second.y, -320.0f);
}

TEST_F(GxFollowTest, BoundaryTheSizeOfTheScreenNeverMovesTheLayer) {
    ASSERT_TRUE(follow->initWithTarget(hero, GxRect(-30, 10, 480, 320)));
    follow->startWithTarget(layer);
    // A position set after start is kept, so a screen-sized boundary leaves the layer untouched
    // rather than writing a fixed value.
    layer->setPosition(GxPoint(7, 9));

    EXPECT_TRUE(layerPositionFor(GxPoint(0, 0)).equals(GxPoint(7, 9)));
    EXPECT_TRUE(layerPositionFor(GxPoint(5000, -5000)).equals(GxPoint(7, 9)));
}

TEST_F(GxFollowTest, EndsWhenTheHeroLeavesTheRunningScene) {
    follow->initWithTarget(hero);
    follow->startWithTarget(layer);
    // isDone follows the hero's running state: true before onEnter, false while entered, and true
    // again after onExit.
    EXPECT_TRUE(follow->isDone());

    hero->onEnter();
    EXPECT_FALSE(follow->isDone());
    hero->onExit();
    EXPECT_TRUE(follow->isDone());
}

TEST_F(GxFollowTest, HoldsTheHeroAndStopClearsOnlyTheTarget) {
    const uint32_t heroReferences = hero->retainCount();
    follow->initWithTarget(hero);
    // initWithTarget takes exactly one reference on the hero.
    EXPECT_EQ(hero->retainCount(), heroReferences + 1);

    follow->startWithTarget(layer);
    follow->stop();
    EXPECT_EQ(follow->getTarget(), nullptr);
    // stop clears only the current target; the original target stays the layer.
    EXPECT_EQ(follow->getOriginalTarget(), layer);
}

TEST_F(GxFollowTest, CopyCarriesTheTagOnlyAndCannotRunUntilGivenAHero) {
    follow->setTag(5);
    follow->initWithTarget(hero, GxRect(0, 0, 960, 640));
    auto* copy = static_cast<gx::GxFollow*>(follow->copy());
    EXPECT_EQ(copy->getTag(), 5);
    // Only the tag is copied; the boundary and the hero are not.
    EXPECT_FALSE(copy->isBoundarySet());
    EXPECT_EQ(copy->getTarget(), nullptr);

    // Unset, it ends at once instead of following nothing.
    copy->startWithTarget(layer);
    layer->setPosition(GxPoint(1, 2));
    copy->step(0.016f);
    EXPECT_TRUE(copy->isDone());
    // The layer keeps the position set just before the step.
    EXPECT_TRUE(layer->getPosition().equals(GxPoint(1, 2)));
    // The copy belongs to the test and is released here.
    copy->release();
}

}  // namespace
