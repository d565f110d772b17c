/*
 * Tests the tag-keyed touch observer registry and the touch path of level sprites. A sprite
 * created with a registered tag becomes a targeted touch handler. It claims a touch inside its
 * physics fixtures when it has a body, or inside its image otherwise, and passes the point
 * relative to its position to the registered began selector. TouchTarget records those points.
 * TearDown unregisters the target before the world fixture's teardown, since the registry is a
 * shared instance that outlives each test.
 */
#include "levels/LVLayer.h"
#include "levels/LVSprite.h"
#include "levels/LVTouchMgr.h"

#include "engine/core/GxArray.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"
#include "tests/levels/LevelWorldFixture.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The same tag links the registry entries to the sprite created from the node description.
constexpr int kTouchTag = 23;

class TouchTarget : public gx::GxObject {
public:
    void began(LVTouchInfo* info) { touches.push_back(info->relativePoint); }
    std::vector<gx::GxPoint> touches;
};

class TouchRegistryTest : public levels::test::LevelWorldFixture {
protected:
    void TearDown() override {
        LVTouchMgr::sharedInstance()->removeTouchObserversForTarget(&target);
        LevelWorldFixture::TearDown();
    }

    // Only a began observer is given, with no moved or ended observer. It must be registered
    // before the sprite is created: the empty-registry test shows that a sprite made without it
    // adds no touch handler.
    void registerTarget() {
        LVTouchMgr* registry = LVTouchMgr::sharedInstance();
        registry->registerTouchObserversForTag(
            kTouchTag, LVTouchObserver::create(&target, static_cast<LVTouchObserver::Selector>(&TouchTarget::began)),
            nullptr, nullptr);
        registry->setSwallowTouchForTag(kTouchTag, true);
        registry->setPriorityForTag(kTouchTag, -5);
    }

    // A 32 × 32 crate at (100, 220) in node space whose body has an 8 × 8 box at its centre.
    LVSprite* touchableCrate(bool withBody) {
        // Null physics yields a sprite with no body. Level position (100, 100) becomes node y 320
        // − 100 = 220 in the 320-high window.
        json physics = withBody ? json{{"Type", 0}, {"LinearVelocity", {0, 0}},
                                       {"ST_ComplexShapes", json::array({{{"LVShapePositionOffset", {0, 0}},
                                                                          {"LVWidth", 8}, {"LVHeight", 8}}})}}
                                : json(nullptr);
        return keep(LVSprite::spriteWithDictionary(
            dictionary(spriteNode("crate", "crate", {{"Tag", kTouchTag}, {"Position", {100, 100}}}, physics))));
    }

    // Node y becomes view y as 320 − y. The result is whether the sprite claimed the touch, and
    // the touch object is released either way.
    bool touchAt(LVSprite* sprite, float x, float y) {
        gx::GxTouch* touch = new gx::GxTouch();
        touch->setTouchInfo(1, x, 320 - y);  // view coordinates run downward
        const bool claimed = sprite->gxTouchBegan(touch, nullptr);
        touch->release();
        return claimed;
    }

    gx::GxArray* targetedHandlers() {
        return gx::GxDirector::sharedDirector()->getTouchDispatcher()->getTargetedHandlers();
    }

    TouchTarget target;
};

// With nothing registered, the handler count stays the same and the touch is not claimed.
// Destroying cut sprites when none exist leaves an empty list.
TEST_F(TouchRegistryTest, EmptyRegistriesMakeNoTouchTargets) {
    const uint32_t before = targetedHandlers()->count();
    LVSprite* sprite = touchableCrate(true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(targetedHandlers()->count(), before);
    EXPECT_FALSE(touchAt(sprite, 100, 220));
    LVCuttingEngineMgr::sharedInstance()->destroyAllPreviouslyCutSprites();
    EXPECT_EQ(LVCuttingEngineMgr::sharedInstance()->cutSprites()->count(), 0u);
}

// The 8 × 8 fixture spans x 96–104 and y 216–224, while the 32-wide image spans x 84–116. So (112,
// 220) hits only the image, and (102, 221) hits both.
TEST_F(TouchRegistryTest, ABodyIsTouchedThroughItsFixturesNotItsImage) {
    registerTarget();
    LVSprite* sprite = touchableCrate(true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->swallowsTouches());
    ASSERT_NE(targetedHandlers()->count(), 0u);

    EXPECT_FALSE(touchAt(sprite, 112, 220)) << "inside the image, outside the fixture";
    EXPECT_TRUE(touchAt(sprite, 102, 221));
    ASSERT_EQ(target.touches.size(), 1u);
    // A sprite without parent takes the touch in the director's GL space.
    const gx::GxPoint glPoint = gx::GxDirector::sharedDirector()->convertToGL(gx::GxPoint(102, 320 - 221));
    EXPECT_FLOAT_EQ(target.touches[0].x, glPoint.x - 100);
    EXPECT_FLOAT_EQ(target.touches[0].y, glPoint.y - 220);

    // Once the observers are removed, the same touch inside the fixture is no longer claimed.
    sprite->removeTouchObservers();
    EXPECT_FALSE(touchAt(sprite, 102, 221));
}

// Without a body, the image bounds x 84–116 decide: 112 is inside and 120 is outside.
TEST_F(TouchRegistryTest, ASpriteWithoutBodyIsTouchedInsideItsImage) {
    registerTarget();
    LVSprite* sprite = touchableCrate(false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(touchAt(sprite, 112, 220));
    EXPECT_FALSE(touchAt(sprite, 120, 220));
}

TEST_F(TouchRegistryTest, ObserversOfATargetAreRemovedTogether) {
    registerTarget();
    LVTouchMgr* registry = LVTouchMgr::sharedInstance();
    EXPECT_TRUE(registry->shouldSwallowTouchForTag(kTouchTag));
    EXPECT_EQ(registry->priorityForTag(kTouchTag), -5);
    // A tag that was never configured reads priority 0.
    EXPECT_EQ(registry->priorityForTag(kTouchTag + 1), 0);
    registry->removeTouchObserversForTarget(&target);
    EXPECT_EQ(registry->beganObserverForTag(kTouchTag), nullptr);
}

// The piece is not kept by the fixture, so the layer holds it. Destroying cut sprites must take it
// out of the layer and empty the manager's list.
TEST_F(TouchRegistryTest, CutSpritesRemoveThemselvesWhenTheLevelGoes) {
    LVLayer* layer = keep(LVLayer::layerWithDictionary(dictionary({{"NodeType", "LVLayer"}})));
    LVSprite* piece = LVSprite::spriteWithDictionary(dictionary(spriteNode("piece", "crate", json::object(), nullptr)));
    ASSERT_NE(piece, nullptr);
    layer->addChild(piece);
    LVCuttingEngineMgr::sharedInstance()->addCutSprite(piece);
    LVCuttingEngineMgr::sharedInstance()->destroyAllPreviouslyCutSprites();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(LVCuttingEngineMgr::sharedInstance()->cutSprites()->count(), 0u);
}

}  // namespace
