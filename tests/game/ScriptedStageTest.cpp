/*
 * Builds a small stage along a floor: the hero, four atoms, one molecule and three checkpoints
 * with ids 1 to 3. Recorders join the application context's item and checkpoint observer lists in
 * SetUp and leave them in TearDown, before the fixture and its recorders are destroyed. The tests
 * start the stage at a saved checkpoint, then walk the hero right with the pad, checking the order
 * and fractions of the items collected and which checkpoints are saved.
 */
#include "tests/game/StageWorld.h"

#include "game/Application.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/Item.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "game/ProgressStore.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace game_test {
namespace {

using nlohmann::json;
namespace pad = oruk::commons::notification::pad;

// Each item notification with the build's count over the kind's total, the atoms' pitch.
class ItemRecorder : public oruk::item_notification::observer {
public:
    // The count is read at notification time; the expected 0.25 for the first of four atoms shows
    // it has already risen to 1.
    void notify(bool molecule, unsigned int total) override {
        const oruk::context& play = oruk::application::sharedApplication()->getContext();
        const unsigned count = molecule ? play.moleculeCount : play.atomCount;
        received.emplace_back(molecule, static_cast<float>(count) / static_cast<float>(total));
    }
    std::vector<std::pair<bool, float>> received;
};

class CheckpointRecorder : public oruk::checkpoint_notification::observer {
public:
    void notify(unsigned int id, bool last, bool newlySaved) override { received.emplace_back(id, last, newlySaved); }
    std::vector<std::tuple<unsigned, bool, bool>> received;
};

// A stage of atoms, a molecule and three checkpoints along a floor, walked by the pad at a fixed step.
class ScriptedStageTest : public StageWorld {
protected:
    // Metres; the nodes take them times 32.
    static constexpr float kCheckpointX[] = {14.0f, 18.0f, 24.0f};

    void SetUp() override {
        StageWorld::SetUp();
        oruk::context& play = oruk::application::sharedApplication()->getContext();
        play.itemObservers.push_back(&items);
        play.checkpointObservers.push_back(&checkpoints);
        std::vector<json> nodes = {floorNode(0.0f, -10.0f, 40.0f), heroNode(0.0f, 3.0f * 32.0f)};
        // Atoms at 4, 6, 8 and 10 m (4 × 32 + 64 points apart), repeatable since "once" is false;
        // the molecule at 12 m has "once" set.
        for (int atom = 0; atom < 4; ++atom) {
            nodes.push_back(objectNode("atom" + std::to_string(atom), oruk::sprites::item::kTag, 4.0f * 32.0f + atom * 64.0f,
                                       32.0f, "LVItemInfo", {{"once", false}}));
        }
        nodes.push_back(objectNode("molecule", oruk::sprites::item::kTag, 12.0f * 32.0f, 32.0f, "LVItemInfo",
                                   {{"once", true}}));
        for (int index = 0; index < 3; ++index) {
            nodes.push_back(objectNode("checkpoint" + std::to_string(index + 1), oruk::sprites::checkpoint::kTag,
                                       kCheckpointX[index] * 32.0f, 32.0f, "LVCheckpointInfo",
                                       {{"id", index + 1}, {"flip", false}}));
        }
        writeStage(nodes);
    }

    void TearDown() override {
        oruk::context& play = oruk::application::sharedApplication()->getContext();
        // The recorders are fixture members, so they are removed before they are destroyed and
        // cannot be notified afterwards.
        oruk::item_notification::removeAll(play.itemObservers, &items);
        oruk::checkpoint_notification::removeAll(play.checkpointObservers, &checkpoints);
        StageWorld::TearDown();
    }

    ItemRecorder items;
    CheckpointRecorder checkpoints;
};

TEST_F(ScriptedStageTest, HeroStartsBesideTheSavedCheckpointWithFreshTotals) {
    // Checkpoint 2 is saved and stale counts of 3 and 1 are set before the build, so the test
    // shows the start place and the reset counts.
    oruk::user::sharedUser().setCheckpoint(kStageId, 2);
    oruk::context& play = oruk::application::sharedApplication()->getContext();
    play.atomCount = 3;
    play.moleculeCount = 1;
    ASSERT_NE(startStage(), nullptr);
    const b2Vec2 start = node->getHero()->getBody()->GetPosition();
    EXPECT_NEAR(start.x, kCheckpointX[1], 1.0f + 1e-4f);
    // The checkpoint's body sits 1 m up (32 points), and the hero starts 1 m above that.
    EXPECT_NEAR(start.y, 1.0f + 1.0f, 1e-3f) << "1 m above the checkpoint's body";
    EXPECT_EQ(play.atomTotal, 4u);
    EXPECT_EQ(play.moleculeTotal, 1u);
    EXPECT_EQ(play.atomCount, 0u);
    EXPECT_EQ(play.moleculeCount, 0u);
}

TEST_F(ScriptedStageTest, WalkingTheStageCollectsItemsAndPassesEveryCheckpoint) {
    ASSERT_NE(startStage(), nullptr);
    oruk::sprites::character* hero = node->getHero();
    // Up to 600 frames for the hero to become able to act before any pad input.
    for (int frame = 0; frame < 600 && !hero->mayAct(); ++frame) {
        tick();
    }
    ASSERT_TRUE(hero->mayAct());
    pad::notify(pad::observers(), pad::right, true);
    // Hold right until the hero is 1 m past the last checkpoint at 24 m, for at most 1200 frames.
    for (int frame = 0; frame < 1200 && hero->getBody()->GetPosition().x < kCheckpointX[2] + 1.0f; ++frame) {
        tick();
    }
    pad::notify(pad::observers(), pad::right, false);

    const std::vector<std::pair<bool, float>> collected = {
        {false, 0.25f}, {false, 0.5f}, {false, 0.75f}, {false, 1.0f}, {true, 1.0f}};
    EXPECT_EQ(items.received, collected);
    ASSERT_FALSE(checkpoints.received.empty());
    // Each checkpoint is told first as newly saved; the hero's second fixture finds it saved.
    std::vector<std::tuple<unsigned, bool, bool>> firsts;
    for (const auto& notified : checkpoints.received) {
        // Only newly saved notifications are kept, since a second fixture of the hero repeats each
        // checkpoint with the flag false.
        if (std::get<2>(notified)) {
            firsts.push_back(notified);
        }
    }
    // Only the third checkpoint is reported as the last.
    const std::vector<std::tuple<unsigned, bool, bool>> saved = {{1, false, true}, {2, false, true}, {3, true, true}};
    EXPECT_EQ(firsts, saved);
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(kStageId), 3);
}

}  // namespace
}  // namespace game_test
