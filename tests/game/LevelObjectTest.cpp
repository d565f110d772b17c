/*
 * Checks level objects that the game's creators build from tagged JSON nodes. A bare Box2D world
 * first shows that destroying a body ends its contacts while they still read as touching. A sound
 * zone and a piston are then built with the hero standing in both, and the test checks that
 * removing the hero's body empties them just as leaving would. The last test checks which tags the
 * creators list, in what order, and which sprite class each tag in the shared registry makes.
 */
#include "game/AnimateZone.h"
#include "game/CameraZone.h"
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/Item.h"
#include "game/LevelObjectClasses.h"
#include "game/Passthru.h"
#include "game/PathTrigger.h"
#include "game/Piston.h"
#include "game/PushBlock.h"
#include "game/RotationTrigger.h"
#include "game/SoundZone.h"
#include "game/StateZone.h"
#include "levels/LVCustomSpriteMgr.h"
#include "tests/game/LevelObjectWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using nlohmann::json;

// Event path the sound zone plays; its live instances are counted through the kit to see whether
// the loop runs.
constexpr const char* kLoop = "/Oruk/Oruk_run";

class LevelObjectTest : public game_test::LevelObjectWorld {};

// Records whether each ended contact was still marked touching.
class EndRecorder : public b2ContactListener {
public:
    // Stores IsTouching() at the moment each contact ends, so the test can check the flag Box2D
    // leaves on a contact it tears down.
    void EndContact(b2Contact* contact) override { touchingAtEnd.push_back(contact->IsTouching()); }
    std::vector<bool> touchingAtEnd;
};

// Why counted zones keep their contacts: Box2D ends a contact it destroys with its body while the
// contact still reads as touching, so a hook that waits for "no longer touching" never hears of it.
TEST(Box2DContactEnd, ADestroyedBodyEndsItsTouchingContactsStillMarkedTouching) {
    // The 10 x 1 floor sits at the origin, so its top is at y = 0.5. The 1 m box is centred at
    // 0.9, so its bottom is at 0.4 and already overlaps the floor.
    b2World world(b2Vec2(0.0f, -10.0f));
    EndRecorder recorder;
    world.SetContactListener(&recorder);
    b2BodyDef ground;
    b2Body* floor = world.CreateBody(&ground);
    b2PolygonShape box;
    box.SetAsBox(5.0f, 0.5f);
    floor->CreateFixture(&box, 0.0f);
    b2BodyDef falling;
    falling.type = b2_dynamicBody;
    falling.position.Set(0.0f, 0.9f);
    b2Body* body = world.CreateBody(&falling);
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1.0f);
    // One step is enough for the broad phase to create the floor contact and mark it touching.
    world.Step(1.0f / 60.0f, 8, 3);
    ASSERT_NE(world.GetContactList(), nullptr);
    ASSERT_TRUE(world.GetContactList()->IsTouching());
    // The contact ends inside DestroyBody, not in a later step, so the recorder holds exactly one
    // entry, still true.
    world.DestroyBody(body);
    EXPECT_EQ(recorder.touchingAtEnd, std::vector<bool>{true});
}

// The zone and the piston share the 1 x 3 box at (4, 1). Moving the hero to x = 4 puts it in both
// at once, which starts the zone's loop and reverses the piston's motor from 1 to -1.
TEST_F(LevelObjectTest, AZoneWhoseOccupantIsRemovedIsEmptyAgain) {
    ASSERT_NE(buildStage({objectNode("zone", oruk::sprites::sound::kTag, "LVSoundInfo",
                                     {{"file", kLoop}, {"firstTimeOnly", false}, {"stopWhenLeaving", true}},
                                     b2Vec2(4.0f, 1.0f), b2Vec2(1.0f, 3.0f)),
                          objectNode("piston", oruk::sprites::piston::kTag, "LVPistonInfo", {{"exitReset", true}},
                                     b2Vec2(4.0f, 1.0f), b2Vec2(1.0f, 3.0f))}),
              nullptr);
    auto* zone = object<oruk::sprites::sound>("zone");
    auto* piston = object<oruk::sprites::piston>("piston");
    b2BodyDef definition;
    // A bare static body that only gives the revolute joint a second body, so the piston has a
    // motor it can reverse and reset.
    b2Body* anchor = world->CreateBody(&definition);
    b2RevoluteJointDef revolute;
    revolute.Initialize(piston->getBody(), anchor, piston->getBody()->GetPosition());
    revolute.motorSpeed = 1.0f;
    auto* motor = static_cast<b2RevoluteJoint*>(world->CreateJoint(&revolute));

    moveHero(b2Vec2(4.0f, home.y));
    ASSERT_GT(zone->contactCount(), 0);
    EXPECT_EQ(instanceCount(kLoop), 1);
    EXPECT_FLOAT_EQ(motor->GetMotorSpeed(), -1.0f);

    // Drop the pool and update the audio before counting, so released objects are gone and the
    // stop reaches the kit.
    hero->removeBody();
    drainPool();
    audioNode->update(kStep);
    EXPECT_EQ(zone->contactCount(), 0);
    EXPECT_EQ(zone->eventId(), 0u);
    EXPECT_EQ(instanceCount(kLoop), 0) << "stopped as if the hero had left";
    EXPECT_EQ(piston->contactCount(), 0);
    EXPECT_FLOAT_EQ(motor->GetMotorSpeed(), 1.0f) << "reset as if the hero had left";
}

// True only when both the single and batch creator pointers are this Sprite's template
// instantiations.
template <typename Sprite>
bool makesClass(const LVCustomSpriteCreators& creators) {
    return creators.creator == &oruk::sprites::createSprite<Sprite> &&
           creators.batchCreator == &oruk::sprites::createBatchSprite<Sprite>;
}

TEST_F(LevelObjectTest, EachTagMakesItsClassInTheStagesRegistrationOrder) {
    using namespace oruk::sprites;
    // Tags in the order the creators list them; 5, 6 and 7 are not in the list.
    const std::vector<int> order = {1, 4, 3, 8, 9, 10, 11, 12, 13, 2, 14, 15, 16};
    const std::vector<TaggedCreators> creators = levelObjectCreators();
    std::vector<int> tags;
    for (const TaggedCreators& entry : creators) {
        tags.push_back(entry.first);
    }
    EXPECT_EQ(tags, order);
    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();
    EXPECT_TRUE(makesClass<character>(registry->customSpriteClassForTag(1)));
    EXPECT_TRUE(makesClass<state>(registry->customSpriteClassForTag(2)));
    EXPECT_TRUE(makesClass<enemy>(registry->customSpriteClassForTag(3)));
    EXPECT_TRUE(makesClass<passthru>(registry->customSpriteClassForTag(4)));
    EXPECT_TRUE(makesClass<path>(registry->customSpriteClassForTag(8)));
    EXPECT_TRUE(makesClass<rotation>(registry->customSpriteClassForTag(9)));
    EXPECT_TRUE(makesClass<sound>(registry->customSpriteClassForTag(10)));
    EXPECT_TRUE(makesClass<animate>(registry->customSpriteClassForTag(11)));
    EXPECT_TRUE(makesClass<checkpoint>(registry->customSpriteClassForTag(12)));
    EXPECT_TRUE(makesClass<camera>(registry->customSpriteClassForTag(13)));
    EXPECT_TRUE(makesClass<item>(registry->customSpriteClassForTag(14)));
    EXPECT_TRUE(makesClass<piston>(registry->customSpriteClassForTag(15)));
    EXPECT_TRUE(makesClass<push>(registry->customSpriteClassForTag(16)));
    // Tag 6 is not among levelObjectCreators, yet the registry still resolves it to this class.
    EXPECT_TRUE((makesClass<GameSprite<0, LVAbstractClass>>(registry->customSpriteClassForTag(6))));
}

}  // namespace
