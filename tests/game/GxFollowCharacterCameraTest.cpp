#include "tests/game/StageWorld.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "game/Application.h"
#include "game/BodyBox.h"
#include "game/CameraZone.h"
#include "game/Character.h"
#include "game/GxFollowCharacterCamera.h"
#include "game/NXLeveleditorNode.h"
#include "levels/LVCustomInfo.h"
#include "levels/LVParallaxNode.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace game_test {
namespace {

constexpr float kPointsPerMetre = 32.0f;

LVCameraInfo cameraInfo(float scale, float speedScale, float speed = 1.0f, bool lockY = false) {
    LVCameraInfo info;
    info.scale = scale;
    info.speedScale = speedScale;
    info.speed = speed;
    info.centerX = 0.5f;
    info.centerY = 0.5f;
    info.speedCenterX = 1.0f;
    info.speedCenterY = 1.0f;
    info.lockY = lockY;
    return info;
}

// A hero hanging still in the air (the level does not run), the view following it.
class GxFollowCharacterCameraTest : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        writeStage({heroNode(0.0f, 3.0f * 32.0f)});
        oruk::application::sharedApplication()->getContext().levelRunning = false;
        ASSERT_NE(startStage(), nullptr);
        hero = node->getHero();
        ASSERT_NE(hero, nullptr);
        view = camera();
        ASSERT_NE(view, nullptr);
        tick();
    }

    b2AABB heroBox() const {
        b2AABB box = oruk::emptyBox();
        oruk::spriteBox(box, hero);
        return box;
    }

    void moveHero(float dx, float dy) {
        b2Body* body = hero->getBody();
        body->SetTransform(body->GetPosition() + b2Vec2(dx, dy), body->GetAngle());
        tick();
    }

    oruk::sprites::character* hero = nullptr;
    GxFollowCharacterCamera* view = nullptr;
    // Settings outlive the stage, as the camera zones holding them do.
    LVCameraInfo closeUp = cameraInfo(2.0f, 0.1f);
    LVCameraInfo wide = cameraInfo(1.0f, 0.1f);
    LVCameraInfo locked = cameraInfo(1.0f, 1.0f, 1.0f, true);
    LVCameraInfo slow = cameraInfo(1.0f, 1.0f, 0.25f);
};

// A run may end inside a stage: the game goes first, then the director with the stage, and the view
// leaves no trace in a game that is gone.
TEST_F(GxFollowCharacterCameraTest, AStageOutlivingTheGameGoesWithoutReachingIt) {
    endApplication();
    node = nullptr;
    window.close();
    EXPECT_EQ(oruk::application::sharedContext(), nullptr);
}

TEST_F(GxFollowCharacterCameraTest, FirstDeadZoneStandsOnTheHerosFeet) {
    const b2AABB box = heroBox();
    const b2AABB& zone = view->deadZone();
    const b2Vec2 size = box.upperBound - box.lowerBound;
    EXPECT_NEAR(zone.upperBound.x - zone.lowerBound.x, 2.5f * size.x, 1e-4f);
    EXPECT_NEAR(zone.upperBound.y - zone.lowerBound.y, 3.5f * size.y, 1e-4f);
    EXPECT_NEAR(zone.GetCenter().x, box.GetCenter().x, 1e-4f);
    EXPECT_NEAR(zone.lowerBound.y, box.lowerBound.y, 1e-4f);
    // Every parallax node of the stage follows the camera.
    gx::GxArray* parallaxes = node->getLoader()->allParallaxes();
    ASSERT_EQ(parallaxes->count(), 1u);
    EXPECT_EQ(static_cast<LVParallaxNode*>(parallaxes->objectAtIndex(0))->followedSprite(), view);
}

// The parallax nodes start following from the view's first position, so the backgrounds stay where
// the stage placed them about the hero: a hero standing still moves them only as far as the view rises
// to the dead zone's middle, never by half a window.
TEST_F(GxFollowCharacterCameraTest, ParallaxNodesStartFromWhereTheViewLooks) {
    auto* parallax = static_cast<LVParallaxNode*>(node->getLoader()->allParallaxes()->objectAtIndex(0));
    tick();
    EXPECT_EQ(view->target().x, hero->getPositionX());
    EXPECT_EQ(parallax->getPositionX(), 0.0f);
    EXPECT_NEAR(parallax->getPositionY(), hero->getPositionY() - view->target().y, 1e-3f);
}

TEST_F(GxFollowCharacterCameraTest, HeroDragsTheDeadZoneOnlyOnceItLeavesIt) {
    const gx::GxPoint start = view->target();
    const float rise = 2.4f * (heroBox().upperBound.y - heroBox().lowerBound.y);
    moveHero(0.5f, rise);
    EXPECT_EQ(view->target().x, start.x) << "inside the zone the view stays";
    EXPECT_EQ(view->target().y, start.y);

    moveHero(3.0f, 0.0f);
    EXPECT_NEAR(view->deadZone().upperBound.x, heroBox().upperBound.x - FLT_EPSILON, 1e-5f);
    EXPECT_NEAR(view->target().x, view->deadZone().GetCenter().x * kPointsPerMetre, 1e-3f);
    EXPECT_EQ(view->target().y, start.y);

    // Without settings every rate is 1: the view sits on the target, the level node keeps it centred.
    tick();
    const gx::GxSize window = gx::GxDirector::sharedDirector()->getWinSize();
    EXPECT_NEAR(view->getPosition().x, view->target().x - window.width * 0.5f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), window.width * 0.5f - view->getPosition().x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), window.height * 0.5f - view->getPosition().y, 1e-3f);
}

TEST_F(GxFollowCharacterCameraTest, FirstZoneSnapsLaterZonesEaseTheZoom) {
    oruk::camera_notification::notifyAll(oruk::application::sharedApplication()->getContext().cameraObservers,
                                         &closeUp);
    tick();
    EXPECT_EQ(view->zoom(), 2.0f) << "the first settings are reached at once";
    EXPECT_EQ(hero->layer()->getScaleX(), 2.0f);

    view->notify(&wide);
    const float expected[] = {1.9f, 1.81f, 1.729f};
    for (float zoom : expected) {
        tick();
        EXPECT_NEAR(view->zoom(), zoom, 1e-5f);
        EXPECT_EQ(hero->layer()->getScaleY(), view->zoom());
    }
    // 0.9^66 of the rest is below 0.001: from there the zoom snaps onto its goal.
    tick(70);
    EXPECT_EQ(view->zoom(), 1.0f);
}

TEST_F(GxFollowCharacterCameraTest, LockedAxisKeepsTheViewHeightWhileTheHeroJumps) {
    view->notify(&locked);
    tick();
    const gx::GxPoint before = view->target();
    moveHero(4.0f, 6.0f);
    EXPECT_EQ(view->target().y, before.y);
    EXPECT_GT(view->target().x, before.x);
}

TEST_F(GxFollowCharacterCameraTest, PositionEasesAtTheZoneSpeedAndSnapsWhenClose) {
    view->notify(&slow);
    tick();
    const gx::GxPoint settled = view->getPosition();
    moveHero(5.0f, 0.0f);
    const float goal = view->target().x - gx::GxDirector::sharedDirector()->getWinSize().width * 0.5f;
    EXPECT_NEAR(view->getPosition().x, settled.x + (goal - settled.x) * 0.25f, 1e-3f);
    tick(200);
    EXPECT_EQ(view->getPosition().x, goal);
}

// Settings a zone gives that are no usable number leave the view where it is: a scale that is not
// positive keeps the zoom, and no anchor or position becomes NaN.
TEST_F(GxFollowCharacterCameraTest, SettingsThatAreNoUsableNumberKeepTheView) {
    struct Broken {
        const char* name;
        float LVCameraInfo::*key;
        float value;
    };
    const Broken cases[] = {{"no scale", &LVCameraInfo::scale, 0.0f},
                            {"negative scale", &LVCameraInfo::scale, -2.0f},
                            {"scale NaN", &LVCameraInfo::scale, NAN},
                            {"zoom rate NaN", &LVCameraInfo::speedScale, NAN},
                            {"anchor NaN", &LVCameraInfo::centerX, NAN},
                            {"anchor rate NaN", &LVCameraInfo::speedCenterY, NAN},
                            {"speed NaN", &LVCameraInfo::speed, NAN}};
    std::vector<LVCameraInfo> infos;
    for (const Broken& broken : cases) {
        infos.push_back(cameraInfo(1.0f, 0.5f));
        infos.back().*broken.key = broken.value;
    }
    tick();
    const gx::GxPoint anchor = view->anchor();
    for (std::size_t index = 0; index < infos.size(); ++index) {
        view->notify(&infos[index]);
        tick(3);
        moveHero(1.0f, 0.0f);
        EXPECT_EQ(view->zoom(), 1.0f) << cases[index].name;
        EXPECT_EQ(hero->layer()->getScaleX(), 1.0f) << cases[index].name;
        EXPECT_EQ(view->anchor().x, anchor.x) << cases[index].name;
        EXPECT_EQ(view->anchor().y, anchor.y) << cases[index].name;
        EXPECT_TRUE(std::isfinite(view->getPosition().x) && std::isfinite(view->getPosition().y)) << cases[index].name;
        EXPECT_TRUE(std::isfinite(node->getPositionX()) && std::isfinite(node->getPositionY())) << cases[index].name;
    }
}

using GxFollowCharacterCameraZoneTest = StageWorld;

// The settings of a zone stay with the camera after the zone itself is gone from the stage.
TEST_F(GxFollowCharacterCameraZoneTest, SettingsOfARemovedZoneStayInEffect) {
    writeStage({heroNode(0.0f, 3.0f * 32.0f),
                objectNode("zone", oruk::sprites::camera::kTag, 0.0f, 3.0f * 32.0f, "LVCameraInfo",
                           {{"scale", 2.0f}, {"speedScale", 1.0f}, {"centerX", 0.5f}, {"centerY", 0.5f}})});
    ASSERT_NE(startStage(), nullptr);
    GxFollowCharacterCamera* view = camera();
    ASSERT_NE(view, nullptr);
    tick(2);
    ASSERT_EQ(view->zoom(), 2.0f) << "the hero starts inside the zone";

    LVSprite* zone = node->getLoader()->spriteWithUniqueName("zone");
    ASSERT_NE(zone, nullptr);
    zone->removeSelf();
    drainPool();
    ASSERT_EQ(node->getLoader()->spriteWithUniqueName("zone"), nullptr);
    tick(3);
    EXPECT_EQ(view->zoom(), 2.0f);
    ASSERT_NE(view->info(), nullptr);
    EXPECT_EQ(view->info()->scale, 2.0f);
}

struct Easing {
    gx::GxPoint goal;
    gx::GxPoint current;
    float rate;
    gx::GxPoint expected;
};

TEST(GxFollowCharacterCameraEasing, CoversTheRateOfTheRestOrSnapsBelowTheMinimum) {
    const Easing cases[] = {
        {{10.0f, 0.0f}, {0.0f, 0.0f}, 0.25f, {2.5f, 0.0f}},
        {{0.0f, -8.0f}, {4.0f, 0.0f}, 0.5f, {2.0f, -4.0f}},
        {{1.0f, 1.0f}, {1.0005f, 1.0f}, 0.25f, {1.0f, 1.0f}},
        {{3.0f, 4.0f}, {0.0f, 0.0f}, 1.0f, {3.0f, 4.0f}},
    };
    for (const Easing& easing : cases) {
        const gx::GxPoint eased = GxFollowCharacterCamera::easeTowards(easing.goal, easing.current, 0.001f, easing.rate);
        EXPECT_NEAR(eased.x, easing.expected.x, 1e-6f);
        EXPECT_NEAR(eased.y, easing.expected.y, 1e-6f);
    }
}

}  // namespace
}  // namespace game_test
