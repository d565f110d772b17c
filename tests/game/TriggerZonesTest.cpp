/*
 * Tests the level's trigger zones (state, camera, sound and animation objects). Each test builds a
 * stage through LevelObjectWorld, moves the hero into a zone and back home, and checks what the
 * zone changed: the hero's state info, the camera notifications, the instances of a sound event or
 * the running animation. Zones are 1 by 3 objects at x values 4, 8, 12 and 16, so each enter
 * reaches one zone.
 */
#include "game/AnimateZone.h"
#include "game/CameraZone.h"
#include "game/PlayContext.h"
#include "game/SoundZone.h"
#include "game/StateZone.h"
#include "tests/game/LevelObjectWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The sound event the zones play; instanceCount counts its live instances.
constexpr const char* kLoop = "/Oruk/Oruk_run";

class TriggerZonesTest : public game_test::LevelObjectWorld {
protected:
    // Every state zone shares the same velocity, impulse and density, so cases differ only in
    // gravity scale, jetpack and sound.
    static json stateNode(const std::string& name, float x, float gravityScale, bool jetPacked, const std::string& sound) {
        return objectNode(name, oruk::sprites::state::kTag, "LVCharacterStateInfo",
                          {{"jetPacked", jetPacked}, {"sound", sound}, {"gravityScale", gravityScale},
                           {"velocityMax", 5.0f}, {"walkImpulseMagnitude", 1.0f}, {"density", 1.0f}},
                          b2Vec2(x, 1.0f), b2Vec2(1.0f, 3.0f));
    }
    static json soundNode(const std::string& name, float x, const std::string& file, bool firstTimeOnly,
                          bool stopWhenLeaving, bool background = false) {
        return objectNode(name, oruk::sprites::sound::kTag, "LVSoundInfo",
                          {{"file", file}, {"firstTimeOnly", firstTimeOnly}, {"stopWhenLeaving", stopWhenLeaving},
                           {"background", background}, {"loop", true}},
                          b2Vec2(x, 1.0f), b2Vec2(1.0f, 3.0f));
    }
    // Keeps home's y and changes only x, so the hero lands inside the zone at that x.
    void enter(float x) { moveHero(b2Vec2(x, home.y)); }
    // Home lies outside every zone, so leaving ends every zone contact.
    void leave() { moveHero(home); }
};

class CameraRecorder : public oruk::camera_notification::observer {
public:
    // Keeps the pointers, so the test compares identity with the zone's own info.
    void notify(LVCameraInfo const* info) override { received.push_back(info); }
    std::vector<LVCameraInfo const*> received;
};

TEST_F(TriggerZonesTest, StateZonesSoundOnlyWhenGravityOrJetpackChanges) {
    ASSERT_NE(buildStage({stateNode("flip", 4, -1.0f, false, kLoop), stateNode("same", 8, -2.0f, false, kLoop),
                          stateNode("zero", 12, 0.0f, false, kLoop), stateNode("silent", 16, -1.0f, true, "")}),
              nullptr);
    struct Step {
        const char* zone;
        float x;
        int sounds;
    };
    // flip adds one instance, same adds none, zero adds a second, and silent plays nothing because
    // its sound is empty.
    const Step steps[] = {{"flip", 4, 1}, {"same", 8, 1}, {"zero", 12, 2}, {"silent", 16, 2}};
    for (const Step& step : steps) {
        enter(step.x);
        EXPECT_EQ(hero->stateInfo(), object<oruk::sprites::state>(step.zone)->info()) << step.zone;
        EXPECT_EQ(instanceCount(kLoop), step.sounds) << step.zone;
        leave();
        // The info stays the hero's after leaving; only a new zone replaces it.
        EXPECT_EQ(hero->stateInfo(), object<oruk::sprites::state>(step.zone)->info()) << "kept after leaving";
    }
}

TEST_F(TriggerZonesTest, ACameraZoneNotifiesItsInfoOnEveryTouch) {
    ASSERT_NE(buildStage({objectNode("camera", oruk::sprites::camera::kTag, "LVCameraInfo", {{"scale", 1.5f}},
                                     b2Vec2(4, 1), b2Vec2(1, 3))}),
              nullptr);
    CameraRecorder recorder;
    oruk::context& play = application->getContext();
    // The recorder lives on the stack, so it is removed from the context before the test returns.
    play.cameraObservers.push_back(&recorder);
    enter(4);
    leave();
    enter(4);
    oruk::camera_notification::removeAll(play.cameraObservers, &recorder);
    const LVCameraInfo* info = object<oruk::sprites::camera>("camera")->info();
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->scale, 1.5f);
    // The hero's body and foot each begin a contact of their own on every entry.
    EXPECT_EQ(recorder.received, (std::vector<LVCameraInfo const*>(4, info)));
}

TEST_F(TriggerZonesTest, ACameraZoneIsNoGroundUnderTheFoot) {
    ASSERT_NE(buildStage({objectNode("camera", oruk::sprites::camera::kTag, "LVCameraInfo", {{"scale", 1.5f}},
                                     b2Vec2(4, 1), b2Vec2(1, 3))}),
              nullptr);
    // Foot contacts counted before entering; an unchanged count means the zone never counts as
    // ground.
    const size_t groundContacts = hero->footListener().contacts().size();
    enter(4);
    EXPECT_EQ(hero->footListener().contacts().size(), groundContacts);
}

struct SoundCase {
    const char* name;
    bool firstTimeOnly;
    bool stopWhenLeaving;
    // The loop's instances after each entry and each exit, in turn.
    std::vector<int> instances;
};

void PrintTo(const SoundCase& test, std::ostream* out) {
    *out << test.name;
}

class SoundZoneTest : public TriggerZonesTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundZoneTest, EntriesStartAndExitsStopTheZonesEvent) {
    const SoundCase& test = GetParam();
    ASSERT_NE(buildStage({soundNode("zone", 4, kLoop, test.firstTimeOnly, test.stopWhenLeaving)}), nullptr);
    auto* zone = object<oruk::sprites::sound>("zone");
    // Even steps enter and odd steps leave. For FirstTimeOnly {1, 0, 0, 0}, the first entry plays,
    // the exit stops it, and the second entry plays nothing.
    for (std::size_t step = 0; step < test.instances.size(); ++step) {
        if (step % 2 == 0) {
            enter(4);
        } else {
            leave();
        }
        EXPECT_EQ(instanceCount(kLoop), test.instances[step]) << step;
        // The zone has a contact exactly after each entry.
        EXPECT_EQ(zone->contactCount() > 0, step % 2 == 0) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SoundZoneTest,
    ::testing::Values(SoundCase{"StopsWhenLeaving", false, true, {1, 0, 1, 0}},
                      SoundCase{"KeepsEveryInstance", false, false, {1, 1, 2, 2}},
                      SoundCase{"FirstTimeOnly", true, true, {1, 0, 0, 0}},
                      SoundCase{"FirstTimeOnlyKept", true, false, {1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// A zone marked to drive the background music is a fault of the level, not of the game: the build
// goes on without the flag.
TEST_F(TriggerZonesTest, AZoneMarkedBackgroundAndOneOfAnUnknownEventStillBuildAndPlayWhatTheyCan) {
    ASSERT_NE(buildStage({soundNode("background", 4, kLoop, false, true, true),
                          soundNode("unknown", 8, "/General/none", false, true)}),
              nullptr);
    enter(4);
    EXPECT_EQ(instanceCount(kLoop), 1);
    // A nonzero event id means the event was found despite the background flag.
    EXPECT_NE(object<oruk::sprites::sound>("background")->eventId(), 0u);
    leave();
    // stopWhenLeaving is true, so leaving stops the one instance.
    EXPECT_EQ(instanceCount(kLoop), 0);
    enter(8);
    // The unknown event leaves the id at zero, yet the stage built and the entry ran.
    EXPECT_EQ(object<oruk::sprites::sound>("unknown")->eventId(), 0u);
    leave();
}

TEST_F(TriggerZonesTest, AnAnimationTriggerAnimatesItsTargetOrItself) {
    const int tag = oruk::sprites::animate::kTag;
    // self has an empty target name and animates itself. other names target, a plain object at (8,
    // 9) with tag 0, and plays first time only.
    ASSERT_NE(buildStage({objectNode("self", tag, "LVAnimateInfo",
                                     {{"name", "run"}, {"targetName", ""}, {"file", kLoop}, {"firstTimeOnly", false},
                                      {"stopWhenLeaving", true}},
                                     b2Vec2(4, 1), b2Vec2(1, 3)),
                          objectNode("other", tag, "LVAnimateInfo",
                                     {{"name", "wait"}, {"targetName", "target"}, {"file", ""}, {"firstTimeOnly", true},
                                      {"stopWhenLeaving", false}},
                                     b2Vec2(8, 1), b2Vec2(1, 3)),
                          objectNode("target", 0, "", json::object(), b2Vec2(8, 9), b2Vec2(1, 1), 0, false)}),
              nullptr);
    auto* self = object<oruk::sprites::animate>("self");
    enter(4);
    ASSERT_NE(self->currentAnimation(), nullptr);
    EXPECT_EQ(self->currentAnimation()->animationName, "run");
    EXPECT_EQ(instanceCount(kLoop), 1);
    leave();
    EXPECT_EQ(self->currentAnimation(), nullptr) << "stopped on leaving";
    // Leaving stopped the animation, but the event's instance keeps playing.
    EXPECT_EQ(instanceCount(kLoop), 1) << "its event plays on";

    auto* target = object<GameSpriteBase>("target");
    enter(8);
    ASSERT_NE(target->currentAnimation(), nullptr);
    EXPECT_EQ(target->currentAnimation()->animationName, "wait");
    target->updateAnimation(nullptr, nullptr);
    leave();
    enter(8);
    // firstTimeOnly is true, so the second entry starts no animation.
    EXPECT_EQ(target->currentAnimation(), nullptr) << "only the first entry plays";
}

}  // namespace
