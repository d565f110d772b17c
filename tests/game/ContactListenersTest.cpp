/*
 * Tests the shared contact listener registry and the sprite listener dispatch that sends Box2D
 * contacts to a level object's hero hooks. The first test puts recorders into the process-wide
 * registry and checks that each of the four callbacks reaches each distinct listener once, in
 * address order. The parameterised suite builds a level whose object uses Toucher's tag and runs
 * 180 frames. It then checks which hooks fired, which hero they got and which of the hero's
 * fixtures touched.
 */
#include "game/ContactListeners.h"

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LevelLoader.h"
#include "tests/game/HeroWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using nlohmann::json;
using oruk::commons::contact::listeners;
using oruk::sprites::character;

// Each callback pushes the recorder's own address into a shared vector, so the order across
// listeners can be read back.
struct Recording : b2ContactListener {
    explicit Recording(std::vector<const Recording*>& calls) : calls(calls) {}
    void BeginContact(b2Contact*) override { calls.push_back(this); }
    void EndContact(b2Contact*) override { calls.push_back(this); }
    void PreSolve(b2Contact*, const b2Manifold*) override { calls.push_back(this); }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override { calls.push_back(this); }
    std::vector<const Recording*>& calls;
};

TEST(ContactRegistry, ForwardsEveryCallbackInAddressOrderToEachListenerOnce) {
    std::vector<const Recording*> calls;
    // In an array, pair[0] has the lower address, which the order check relies on.
    Recording pair[2] = {Recording(calls), Recording(calls)};
    listeners& registry = listeners::sharedListeners();
    const std::size_t before = registry.size();
    // Inserting pair[1] first, and then again, checks that the order follows address rather than
    // insertion and that a duplicate adds no second call.
    registry.insert(&pair[1]);
    registry.insert(&pair[0]);
    registry.insert(&pair[1]);
    // Null arguments are enough because Recording ignores them.
    registry.BeginContact(nullptr);
    registry.EndContact(nullptr);
    registry.PreSolve(nullptr, nullptr);
    registry.PostSolve(nullptr, nullptr);
    // Both are erased so the shared registry ends at its starting size for later tests.
    registry.erase(&pair[0]);
    registry.erase(&pair[1]);
    EXPECT_EQ(registry.size(), before);
    // Only the size is used: 4 callbacks times 2 listeners.
    const std::vector<const Recording*> expected(4 * 2, nullptr);
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t index = 0; index < calls.size(); ++index) {
        // index % 2 alternates pair[0] then pair[1] within each callback.
        EXPECT_EQ(calls[index], &pair[index % 2]) << "call " << index;
    }
}

// A level object that counts what reaches its hero hooks.
class Toucher : public oruk::commons::sprite::listener<20, LVAbstractClass, character> {
public:
    void onCharacterBegin(b2Contact* contact, character* hero) override {
        ++begins;
        record(contact, hero);
    }
    void onCharacterEnd(b2Contact* contact, character* hero) override {
        ++ends;
        record(contact, hero);
    }
    void onCharacterPreSolve(b2Contact* contact, character* hero, const b2Manifold*) override {
        ++preSolves;
        record(contact, hero);
    }

    int begins = 0;
    int ends = 0;
    int preSolves = 0;
    std::vector<character*> heroes;
    std::vector<b2Fixture*> heroFixtures;

private:
    // Stores the hero and the contact's fixture that belongs to the hero's body. Fixture A is
    // checked, and otherwise fixture B is taken.
    void record(b2Contact* contact, character* hero) {
        heroes.push_back(hero);
        b2Fixture* a = contact->GetFixtureA();
        heroFixtures.push_back(a->GetBody() == hero->getBody() ? a : contact->GetFixtureB());
    }
};

struct DispatchCase {
    const char* name;
    bool sensorZone;    // the object's own fixture is a sensor the hero falls through
    bool heroFalls;     // otherwise a plain block falls on the object
    bool expectHooks;
};

class ListenerDispatch : public game_test::HeroWorld, public ::testing::WithParamInterface<DispatchCase> {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        // Registering the tag makes the loader build the tagged "object" node as a Toucher.
        LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(
            &game_test::createSprite<Toucher>, &game_test::createBatchSprite<Toucher>, Toucher::kTag);
    }
};

TEST_P(ListenerDispatch, ReachesTheHooksOnlyForTheHerosSolidFixtures) {
    const DispatchCase& dispatch = GetParam();
    // Positions are in pixels at 32 per metre, so the object sits at 2.5 m.
    json object = blockNode("object", 0, 2.5f * 32.0f, 4, 1, 0, dispatch.sensorZone);
    object["TextureProperties"]["Tag"] = Toucher::kTag;
    std::vector<json> nodes = {object, floorNode(0.0f, -10.0f, 10.0f)};
    // The hero falls from 6 m onto the object or through its sensor zone. Otherwise the hero
    // stands aside at 8 m while a block drops onto the object.
    if (dispatch.heroFalls) {
        nodes.push_back(heroNode(0.0f, 6.0f * 32.0f));
    } else {
        nodes.push_back(heroNode(8.0f * 32.0f, 3.0f * 32.0f));
        nodes.push_back(blockNode("crate", 0, 6.0f * 32.0f, 1, 1, 2));
    }
    character* hero = buildLevel(nodes);
    ASSERT_NE(hero, nullptr);
    auto* toucher = dynamic_cast<Toucher*>(loader->spriteWithUniqueName("object"));
    ASSERT_NE(toucher, nullptr);
    // 180 frames leave time to fall, land and settle.
    for (int count = 0; count < 180; ++count) {
        frame(hero);
    }
    if (!dispatch.expectHooks) {
        EXPECT_EQ(toucher->begins + toucher->ends + toucher->preSolves, 0);
        return;
    }
    EXPECT_GT(toucher->begins, 0);
    for (std::size_t index = 0; index < toucher->heroes.size(); ++index) {
        EXPECT_EQ(toucher->heroes[index], hero);
        EXPECT_FALSE(toucher->heroFixtures[index]->IsSensor()) << "the hero's sensor reaches no hook";
    }
    // A sensor gives matching begins and ends with no pre-solve. A solid object gives pre-solves
    // and no end while the hero rests on it.
    if (dispatch.sensorZone) {
        EXPECT_EQ(toucher->preSolves, 0) << "sensor contacts are not solved";
        EXPECT_EQ(toucher->ends, toucher->begins) << "the hero passed through";
    } else {
        EXPECT_GT(toucher->preSolves, 0);
        EXPECT_EQ(toucher->ends, 0) << "the hero still stands on it";
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, ListenerDispatch,
                         ::testing::Values(DispatchCase{"heroLandsOnTheObject", false, true, true},
                                           DispatchCase{"heroFallsThroughASensorZone", true, true, true},
                                           DispatchCase{"anotherObjectLandsOnIt", false, false, false}),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

}  // namespace
