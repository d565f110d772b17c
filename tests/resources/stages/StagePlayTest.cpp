// Every stage of the bundle played by its scripted input at the fixed step: the hero reaches every
// checkpoint in order, collects every atom and the molecule and wins, and the same script played again
// gives the same world, frame by frame.
#include "tests/resources/stages/StageFixture.h"

#include "game/Application.h"
#include "game/Character.h"
#include "game/Item.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>

namespace stages_test {
namespace {

// Longer than any scripted win: a script that stops winning ends at this frame instead.
constexpr long kFrameLimit = 3600;

class StagePlay : public BundleStageTest, public ::testing::WithParamInterface<int> {
protected:
    // One play of the stage's script from a fresh start; the state hash after every frame.
    std::vector<std::uint64_t> playToTheWin(int stageId) {
        forgetProgress();
        InputScript script;
        std::string error;
        if (!InputScript::load(scriptPath(stageId), script, error)) {
            ADD_FAILURE() << error;
            return {};
        }
        if (startStage(stageId) == nullptr) {
            ADD_FAILURE() << "stage " << stageId << " was not built";
            return {};
        }
        const std::vector<unsigned> checkpoints = checkpointIds();
        std::vector<std::uint64_t> hashes = play(script, kFrameLimit);
        EXPECT_GT(recorder->wonAt, 0) << "the win is posted within " << kFrameLimit << " frames";
        EXPECT_EQ(recorder->diedAt, 0);
        EXPECT_EQ(recorder->savedCheckpoints, checkpoints) << "every checkpoint saved, in order";
        const oruk::context& play = playContext();
        EXPECT_EQ(std::set<std::string>(play.atomNames.begin(), play.atomNames.end()).size(), play.atomTotal)
            << "every atom collected once";
        EXPECT_EQ(play.atomNames.size(), play.atomTotal);
        EXPECT_EQ(play.moleculeTotal, 1u);
        EXPECT_EQ(play.moleculeNames.size(), 1u) << "the molecule collected";
        endStage();
        return hashes;
    }
};

TEST_P(StagePlay, ScriptWinsWithEveryCheckpointAtomAndMoleculeTheSameWayTwice) {
    const std::vector<std::uint64_t> first = playToTheWin(GetParam());
    const std::vector<std::uint64_t> second = playToTheWin(GetParam());
    ASSERT_FALSE(first.empty());
    std::printf("stage %d: won after %zu frames, state hash %016" PRIx64 "\n", GetParam(), first.size() - 1,
                first.back());
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
        ASSERT_EQ(second[frame], first[frame]) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Bundle, StagePlay, ::testing::Values(101, 102),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

// Starry Ledges' death script passes the first flag, collects what lies before the spike pit and falls
// onto the spikes. The level screen then builds the stage again: the hero comes back beside the saved
// flag, and what was collected stays collected, hidden in the new build.
class StageDeath : public BundleStageTest {};

TEST_F(StageDeath, FallOntoSpikesRebuildsAtTheSavedCheckpointKeepingTheCollectedNames) {
    constexpr int kStage = 102;
    forgetProgress();
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scriptPath(kStage, "-death"), script, error)) << error;
    ASSERT_NE(startStage(kStage), nullptr);
    play(script, kFrameLimit);
    ASSERT_GT(recorder->diedAt, 0) << "the death is posted";
    EXPECT_EQ(recorder->wonAt, 0);
    EXPECT_EQ(recorder->savedCheckpoints, std::vector<unsigned>{1});
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(kStage), 1);
    const std::vector<std::string> collected = playContext().atomNames;
    ASSERT_FALSE(collected.empty());
    const unsigned atomTotal = playContext().atomTotal;

    endStage();
    ASSERT_NE(startStage(kStage), nullptr);
    b2Vec2 flag;
    unsigned flags = 0;
    noxvale::forEachCheckpoint(
        loader(), oruk::sprites::checkpoint::FilterById(1), [&](const oruk::sprites::checkpoint& checkpoint) {
            flag = checkpoint.getBody()->GetPosition();
            ++flags;
        });
    ASSERT_EQ(flags, 1u);
    // One metre above and one behind the flag, less the fall of the build's first frame.
    const b2Vec2 start = hero()->getBody()->GetPosition();
    EXPECT_NEAR(start.x, flag.x - 1.0f, 1e-3f);
    EXPECT_NEAR(start.y, flag.y + 1.0f, 0.1f);
    EXPECT_EQ(playContext().atomNames, collected);
    EXPECT_EQ(playContext().atomCount, 0u);
    EXPECT_EQ(playContext().atomTotal, atomTotal);
    const std::set<std::string> kept(collected.begin(), collected.end());
    unsigned hidden = 0;
    noxvale::forEachItem(
        loader(), [](const oruk::sprites::item&) { return true; },
        [&](const oruk::sprites::item& item) {
            EXPECT_EQ(item.isVisible(), kept.count(item.uniqueName()) == 0) << item.uniqueName();
            hidden += item.isVisible() ? 0 : 1;
        });
    EXPECT_EQ(hidden, kept.size());
}

}  // namespace
}  // namespace stages_test
