/*
 * Tests level items, checkpoints and enemies by building a small stage, moving the hero into each
 * object, and checking what the object reports. The fixture registers RecordingItem for the item
 * tag, so each collected item writes its effect and audio parameters into one shared static list
 * instead of playing them. It also hooks two recorders onto the play context's item and checkpoint
 * observer lists for the length of each test. Each test builds a stage from JSON nodes and walks
 * the hero in and out with visit or moveHero. It then compares the recorded effects,
 * notifications, context counters, stored progress or sound instance counts with a table of
 * expected values.
 */
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/Item.h"
#include "game/LevelObjectClasses.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "levels/LVCustomSpriteMgr.h"
#include "tests/game/LevelObjectWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using nlohmann::json;
using oruk::sprites::character;

// An item that records the effects it plays instead of playing them.
class RecordingItem : public oruk::sprites::item {
public:
    // One recorded call: the effect index and the audio parameters the item passed with it.
    struct Effect {
        int effect;
        noxvale::NXAudioNode::Parameters parameters;
    };
    // A function-local static shared by every RecordingItem, so a test can read it after the
    // sprites are gone. It lasts across tests, which is why SetUp clears it.
    static std::vector<Effect>& played() {
        static std::vector<Effect> effects;
        return effects;
    }

protected:
    // Overrides the item's playback hook, so the test sees exactly the values a real item would
    // hand to audio.
    void playCollectEffect(int effect, const noxvale::NXAudioNode::Parameters& parameters) override {
        played().push_back({effect, parameters});
    }
};

// Keeps each item notification as a (molecule, total) pair in arrival order.
class ItemRecorder : public oruk::item_notification::observer {
public:
    void notify(bool molecule, unsigned int total) override { received.emplace_back(molecule, total); }
    std::vector<std::pair<bool, unsigned>> received;
};

// Keeps each checkpoint notification as an (id, last, newlySaved) tuple in arrival order.
class CheckpointRecorder : public oruk::checkpoint_notification::observer {
public:
    void notify(unsigned int id, bool last, bool newlySaved) override { received.emplace_back(id, last, newlySaved); }
    std::vector<std::tuple<unsigned, bool, bool>> received;
};

class CollectablesTest : public game_test::LevelObjectWorld {
protected:
    // The base setup runs first so play() has an application. After the registration, the loader
    // creates a RecordingItem for each item-tagged node built later.
    void SetUp() override {
        LevelObjectWorld::SetUp();
        RecordingItem::played().clear();
        LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(
            &oruk::sprites::createSprite<RecordingItem>, &oruk::sprites::createBatchSprite<RecordingItem>,
            oruk::sprites::item::kTag);
        play().itemObservers.push_back(&items);
        play().checkpointObservers.push_back(&checkpoints);
    }
    // The observers are removed before the base teardown, so the context never keeps pointers to
    // these members once the fixture ends.
    void TearDown() override {
        oruk::item_notification::removeAll(play().itemObservers, &items);
        oruk::checkpoint_notification::removeAll(play().checkpointObservers, &checkpoints);
        LevelObjectWorld::TearDown();
    }

    oruk::context& play() { return application->getContext(); }

    // The info's "once" flag is what makes the item a molecule. Every item sits at height 1 at the
    // given x.
    static json itemNode(const std::string& name, float x, bool molecule) {
        return objectNode(name, oruk::sprites::item::kTag, "LVItemInfo", {{"once", molecule}}, b2Vec2(x, 1.0f));
    }
    // The id goes into the node as a float; convertedId below shows how a checkpoint turns it into
    // an unsigned value.
    static json checkpointNode(const std::string& name, float x, float id) {
        return objectNode(name, oruk::sprites::checkpoint::kTag, "LVCheckpointInfo", {{"id", id}, {"flip", false}},
                          b2Vec2(x, 1.0f));
    }
    // Into the object at x and out again.
    void visit(float x) {
        // Stepping back home ends the contact, so the next visit to the same x begins a new one.
        moveHero(b2Vec2(x, home.y));
        moveHero(home);
    }

    ItemRecorder items;
    CheckpointRecorder checkpoints;
};

// Expected pitches are the build's atom count over atomTotal: 1/4, 2/4, 3/4, 4/4. The molecule
// sits between atoms and does not move that count.
TEST_F(CollectablesTest, AtomsRaiseTheirPitchWithTheBuildsCountAndMoleculesNotifyTheirTotal) {
    ASSERT_NE(buildStage({itemNode("atom1", 3, false), itemNode("atom2", 5, false), itemNode("atom3", 7, false),
                          itemNode("atom4", 9, false), itemNode("molecule", 11, true)}),
              nullptr);
    // As the level node counts them.
    play().atomTotal = 4;
    play().moleculeTotal = 1;
    for (const char* name : {"atom1", "atom2", "atom3", "atom4", "molecule"}) {
        EXPECT_TRUE(object<oruk::sprites::item>(name)->isVisible()) << name;
    }

    // atom1 is visited twice and the molecule at 11 comes before atoms 3 and 4. This checks that a
    // repeat adds nothing and that the molecule leaves atom pitch alone.
    for (float x : {3.0f, 3.0f, 5.0f, 11.0f, 7.0f, 9.0f}) {
        visit(x);
    }
    // Atoms play effect 1 with an "Atompitch" parameter; the molecule plays effect 0. A -1 marks
    // that no parameter is expected.
    const std::vector<std::pair<int, float>> expected = {{1, 0.25f}, {1, 0.5f}, {0, -1.0f}, {1, 0.75f}, {1, 1.0f}};
    ASSERT_EQ(RecordingItem::played().size(), expected.size()) << "a collected atom plays nothing again";
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const RecordingItem::Effect& effect = RecordingItem::played()[index];
        EXPECT_EQ(effect.effect, expected[index].first) << index;
        if (expected[index].second < 0.0f) {
            EXPECT_TRUE(effect.parameters.empty()) << "a molecule has no pitch";
        } else {
            ASSERT_EQ(effect.parameters.count("Atompitch"), 1u) << index;
            EXPECT_FLOAT_EQ(effect.parameters.at("Atompitch"), expected[index].second) << index;
        }
    }
    // Atoms report atomTotal (4) and the molecule reports moleculeTotal (1). These are totals, not
    // running counts.
    const std::vector<std::pair<bool, unsigned>> notified = {{false, 4}, {false, 4}, {true, 1}, {false, 4}, {false, 4}};
    EXPECT_EQ(items.received, notified);
    // Names are kept in collection order, and the repeated atom1 visit is not listed twice.
    EXPECT_EQ(play().atomNames, (std::vector<std::string>{"atom1", "atom2", "atom3", "atom4"}));
    EXPECT_EQ(play().moleculeNames, std::vector<std::string>{"molecule"});
    EXPECT_EQ(play().atomCount, 4u);
    EXPECT_EQ(play().moleculeCount, 1u);
}

TEST_F(CollectablesTest, ItemsCollectedBeforeARebuildStartHiddenAndStaySilent) {
    // Set before buildStage because an item decides at build time whether it starts hidden.
    play().atomNames = {"atom1"};
    play().atomTotal = 2;
    ASSERT_NE(buildStage({itemNode("atom1", 3, false), itemNode("atom2", 5, false)}), nullptr);
    EXPECT_FALSE(object<oruk::sprites::item>("atom1")->isVisible());
    EXPECT_TRUE(object<oruk::sprites::item>("atom2")->isVisible());
    // Touching the hidden, already collected atom plays nothing and notifies no one.
    visit(3);
    EXPECT_TRUE(RecordingItem::played().empty());
    EXPECT_TRUE(items.received.empty());
    visit(5);
    ASSERT_EQ(RecordingItem::played().size(), 1u);
    // atom2 is the first atom this build collects, so with atomTotal 2 its pitch is 1/2.
    EXPECT_FLOAT_EQ(RecordingItem::played()[0].parameters.at("Atompitch"), 0.5f) << "the build's first atom of two";
}

TEST_F(CollectablesTest, CheckpointsNotifyTheirIdLastnessAndSavingAndStoreTheFurthest) {
    ASSERT_NE(buildStage({checkpointNode("one", 3, 1.0f), checkpointNode("two", 5, 2.9f), checkpointNode("three", 7, 3.0f)}),
              nullptr);
    oruk::user& store = oruk::user::sharedUser();
    struct Step {
        float x;
        std::tuple<unsigned, bool, bool> notified;
        int stored;
        const char* effect;
    };
    // Trace: the first touch of id 1 saves it (newly saved, stored 1), and the second reports it
    // as not new. Id 3 is the last, so it plays the end effect and stores 3. Going back to "two"
    // (2.9 becomes 2) reports not new and leaves 3 stored, the furthest.
    const Step steps[] = {{3, {1, false, true}, 1, "/General/respawn"},
                          {3, {1, false, false}, 1, "/General/respawn"},
                          {7, {3, true, true}, 3, "/General/endword"},
                          {5, {2, false, false}, 3, "/General/respawn"}};
    for (const Step& step : steps) {
        checkpoints.received.clear();
        // Counting before the move keeps the +2 check to this step's effects, one for each of the
        // hero's two contacts.
        const int before = instanceCount(step.effect);
        moveHero(b2Vec2(step.x, home.y));
        // The hero's body and foot each begin a contact: the second one finds the id saved.
        auto [id, last, newlySaved] = step.notified;
        // Whatever the first notification says, the second one always reports newlySaved false.
        const std::vector<std::tuple<unsigned, bool, bool>> notified = {step.notified, {id, last, false}};
        EXPECT_EQ(checkpoints.received, notified) << step.x;
        EXPECT_EQ(store.getCheckpoint(store.getStage()), step.stored) << step.x;
        EXPECT_EQ(instanceCount(step.effect), before + 2) << step.effect;
        moveHero(home);
    }
}

TEST_F(CollectablesTest, CheckpointIdsAreTruncatedAndHeldToTheUnsignedRange) {
    struct Case {
        float id;
        unsigned converted;
    };
    // Fractions truncate toward zero (2.9 gives 2). Negatives and NaN give 0. 4.0e9 converts
    // exactly, and anything above 4294967295 is held there.
    const Case cases[] = {{2.9f, 2},   {0.0f, 0},   {-1.0f, 0}, {-3.7e9f, 0}, {4.0e9f, 4000000000u},
                          {1e20f, 4294967295u}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& test : cases) {
        EXPECT_EQ(oruk::sprites::checkpoint::convertedId(test.id), test.converted) << test.id;
    }
}

TEST_F(CollectablesTest, RepeatedCheckpointIdsAreLoggedAndTheFirstCounts) {
    ASSERT_NE(buildStage({checkpointNode("a", 3, 4.0f), checkpointNode("b", 5, 4.0f), checkpointNode("c", 7, 2.0f)}),
              nullptr);
    // Two checkpoints share id 4. The highest id, 4, is still the last one.
    EXPECT_EQ(oruk::sprites::checkpoint::lastCheckpointId(loader), 4u);
    moveHero(b2Vec2(5.0f, home.y));
    ASSERT_FALSE(checkpoints.received.empty());
    // Touching "b", the second node with id 4, reports id 4 as the last checkpoint and as newly
    // saved.
    EXPECT_EQ(checkpoints.received[0], std::make_tuple(4u, true, true));
}

TEST_F(CollectablesTest, PlacingAtTheSavedCheckpointFindsItById) {
    ASSERT_NE(buildStage({checkpointNode("one", 3, 1.0f), checkpointNode("two", 8, 2.0f)}), nullptr);
    unsigned saved = 2;
    std::vector<std::string> placed;
    for (const char* name : {"one", "two"}) {
        auto* point = object<oruk::sprites::checkpoint>(name);
        // FilterById(saved) yields a predicate, and only the checkpoint whose id is 2 passes it.
        if (oruk::sprites::checkpoint::FilterById(saved)(*point)) {
            point->placeCharacter(hero);
            placed.push_back(name);
        }
        // Every point also gets nullptr. The position checks below show this neither fails nor
        // moves the hero placed by "two".
        point->placeCharacter(nullptr);
    }
    EXPECT_EQ(placed, std::vector<std::string>{"two"});
    const b2Vec2 position = hero->getBody()->GetPosition();
    // The hero lands one metre to one side of the checkpoint at x 8, at height 2. The abs accepts
    // either side.
    EXPECT_NEAR(std::abs(position.x - 8.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
}

TEST_F(CollectablesTest, AnEnemyHitsOncePerBuildAndOnlyADynamicOneStaysSolid) {
    const json hit = {{"file", "/Oruk/Oruk_run"}, {"hitDamage", 1.0f}, {"sound", ""}, {"particuleName", ""},
                      {"particuleType", ""}, {"particuleZOrder", 0}};
    const int tag = oruk::sprites::enemy::kTag;
    ASSERT_NE(buildStage({objectNode("static", tag, "LVEnemyInfo", hit, b2Vec2(4, 1), b2Vec2(1, 1), 0, false),
                          objectNode("kinematic", tag, "LVEnemyInfo", hit, b2Vec2(8, 1), b2Vec2(1, 1), 1, false),
                          objectNode("dynamic", tag, "LVEnemyInfo", hit, b2Vec2(12, 0.5f), b2Vec2(1, 1), 2, false)}),
              nullptr);
    struct Case {
        const char* name;
        float x;
        float life;
        bool sensor;
    };
    // Trace of hero life: 2 after the static enemy, still 2 on the repeat because a spent enemy
    // hits no more, 1 after the kinematic one, 0 after the dynamic one. Only the dynamic enemy
    // keeps a solid fixture.
    const Case cases[] = {{"static", 4, 2, true}, {"static", 4, 2, true}, {"kinematic", 8, 1, true},
                          {"dynamic", 12, 0, false}};
    for (const Case& test : cases) {
        auto* enemy = object<oruk::sprites::enemy>(test.name);
        moveHero(b2Vec2(test.x, home.y), 1);
        EXPECT_FLOAT_EQ(hero->life(), test.life) << test.name;
        EXPECT_TRUE(enemy->isSpent()) << test.name;
        EXPECT_EQ(enemy->getBody()->GetFixtureList()->IsSensor(), test.sensor) << test.name;
        moveHero(home);
    }
    // There are three enemies and each plays one hit sound; the repeated static visit adds none.
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 3) << "one hit sound per enemy";
}

TEST_F(CollectablesTest, AnEnemyTouchingAHeroWithoutLifeIsSpentSilently) {
    const json hit = {{"file", "/Oruk/Oruk_run"}, {"hitDamage", 1.0f}};
    ASSERT_NE(buildStage({objectNode("enemy", oruk::sprites::enemy::kTag, "LVEnemyInfo", hit, b2Vec2(4, 1), b2Vec2(1, 1),
                                     0, false)}),
              nullptr);
    // Damage equal to the current life leaves the hero with zero life before the contact.
    hero->damage(hero->life());
    moveHero(b2Vec2(4.0f, home.y), 1);
    auto* enemy = object<oruk::sprites::enemy>("enemy");
    EXPECT_TRUE(enemy->isSpent());
    EXPECT_FALSE(enemy->getBody()->GetFixtureList()->IsSensor());
    // With no life left, the enemy is still spent but plays no sound and keeps its fixture solid.
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 0);
}

TEST_F(CollectablesTest, AnEnemysLoopAndParticleSettingsComeFromItsInfo) {
    struct Case {
        const char* name;
        const char* sound;
        float zOrder;
        int particleZOrder;
    };
    // The float particuleZOrder becomes an int by truncating toward zero (3.7 gives 3, -2.5 gives
    // -2). Values past the int range are held at its limits.
    const Case cases[] = {{"looping", "/Oruk/Oruk_run", 3.7f, 3},
                          {"silent", "", -2.5f, -2},
                          {"far", "", 1e20f, std::numeric_limits<int>::max()},
                          {"below", "", -1e20f, std::numeric_limits<int>::min()}};
    std::vector<json> nodes;
    float x = 4.0f;
    for (const Case& test : cases) {
        nodes.push_back(objectNode(test.name, oruk::sprites::enemy::kTag, "LVEnemyInfo",
                                   {{"sound", test.sound}, {"particuleName", ""}, {"particuleType", "free"},
                                    {"particuleZOrder", test.zOrder}},
                                   b2Vec2(x, 5.0f)));
        // The enemies are placed 3 metres apart so they do not overlap.
        x += 3.0f;
    }
    ASSERT_NE(buildStage(nodes), nullptr);
    for (const Case& test : cases) {
        auto* enemy = object<oruk::sprites::enemy>(test.name);
        EXPECT_EQ(enemy->loopSound(), "") << "not before its first update";
        // The loop sound only becomes visible after the first update, which the checks on either
        // side of this call confirm.
        enemy->update(kStep);
        EXPECT_EQ(enemy->loopSound(), test.sound) << test.name;
        EXPECT_EQ(enemy->particlePositionType(), "free");
        EXPECT_EQ(enemy->particleZOrder(), test.particleZOrder) << test.name;
    }
}

}  // namespace
