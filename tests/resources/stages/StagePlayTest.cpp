// Every stage of the bundle played by its scripted input at the fixed step: the hero reaches every
// checkpoint in order, collects every atom and the molecule and wins, and the same script played again
// from another clock reading gives the same view and world, frame by frame; and the backgrounds cover
// the whole view in every frame of that play.
#include "tests/resources/stages/StageFixture.h"

#include "engine/core/GxArray.h"
#include "engine/gl/GxGLFunctions.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/Item.h"
#include "game/NXLeveleditorNode.h"
#include "game/ProgressStore.h"
#include "levels/LVBezier.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace stages_test {
namespace {

// Longer than any scripted win: a script that stops winning ends at this frame instead.
constexpr long kFrameLimit = 3600;

// A machine of the stage that the winning script sets going: it moves (its body travels more than a
// metre) or turns (its body turns by more than a radian) at some time of the play.
struct Machine {
    const char* sprite;
    bool turns;
};

struct StageCase {
    int id;
    std::vector<Machine> machines;
};

const StageCase kStages[] = {
    {101, {}},
    {102, {{"lift", false}, {"crawler", false}}},
    {103, {{"crate", false}, {"millWheel", true}}},
    {201, {{"piston1", false}, {"piston2", false}, {"drone1", false}}},
    {202, {{"gate", true}, {"drivingWheel", true}, {"drivenWheel", true}, {"liftCage", false}, {"counterweight", false}}},
    // Gravity turned over turns the hero over.
    {203, {{oruk::sprites::character::kUniqueName, true}}},
};

class StagePlay : public BundleStageTest, public ::testing::WithParamInterface<StageCase> {
protected:
    // One play of the stage's script from a fresh start; the state hash after every frame.
    std::vector<std::uint64_t> playToTheWin(int stageId, const gx::gxTimeRecord& clockStart) {
        forgetProgress();
        InputScript script;
        std::string error;
        if (!InputScript::load(scriptPath(stageId), script, error)) {
            ADD_FAILURE() << error;
            return {};
        }
        if (startStage(stageId, clockStart) == nullptr) {
            ADD_FAILURE() << "stage " << stageId << " was not built";
            return {};
        }
        const std::vector<unsigned> checkpoints = checkpointIds();
        std::vector<b2Body*> bodies;
        std::vector<b2Transform> starts;
        std::vector<float> travel(GetParam().machines.size(), 0.0f);
        std::vector<float> turn(GetParam().machines.size(), 0.0f);
        for (const Machine& machine : GetParam().machines) {
            LVSprite* sprite = loader()->spriteWithUniqueName(machine.sprite);
            bodies.push_back(sprite != nullptr ? sprite->getBody() : nullptr);
            EXPECT_NE(bodies.back(), nullptr) << machine.sprite;
            starts.push_back(bodies.back() != nullptr ? bodies.back()->GetTransform() : b2Transform());
        }
        std::vector<std::uint64_t> hashes = play(script, kFrameLimit, [&] {
            for (std::size_t index = 0; index < bodies.size(); ++index) {
                if (bodies[index] != nullptr) {
                    travel[index] = std::max(travel[index], (bodies[index]->GetPosition() - starts[index].p).Length());
                    turn[index] = std::max(turn[index], std::fabs(bodies[index]->GetAngle() - starts[index].q.GetAngle()));
                }
            }
        });
        for (std::size_t index = 0; index < bodies.size(); ++index) {
            const Machine& machine = GetParam().machines[index];
            if (machine.turns) {
                EXPECT_GT(turn[index], 1.0f) << machine.sprite << " turns";
            } else {
                EXPECT_GT(travel[index], 1.0f) << machine.sprite << " moves";
            }
        }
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

// The second play starts where the clock is just short of a whole second, so the frames cross whole
// seconds at other times than in the first.
TEST_P(StagePlay, ScriptWinsWithEveryCheckpointAtomAndMoleculeTheSameWayTwice) {
    const std::vector<std::uint64_t> first = playToTheWin(GetParam().id, gx::gxTimeRecord{2000, 0});
    const std::vector<std::uint64_t> second = playToTheWin(GetParam().id, gx::gxTimeRecord{5000, 987654});
    ASSERT_FALSE(first.empty());
    std::printf("stage %d: won after %zu frames, state hash %016" PRIx64 "\n", GetParam().id, first.size() - 1,
                first.back());
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
        ASSERT_EQ(second[frame], first[frame]) << "frame " << frame;
    }
}

// Frames are cleared to a colour no stage draws in, so a pixel of it is a pixel nothing covered.
constexpr std::uint8_t kUncovered[3] = {255, 0, 255};

// How much of a frame (RGBA rows from the bottom up) nothing covered, and where.
struct Uncovered {
    long pixels = 0;
    int left = 0, right = 0, bottom = 0, top = 0;
};

Uncovered uncoveredIn(const std::vector<std::uint8_t>& frame, int width, int height) {
    Uncovered found;
    found.left = width;
    found.bottom = height;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* pixel = &frame[(static_cast<std::size_t>(row) * width + column) * 4];
            if (std::equal(kUncovered, kUncovered + 3, pixel)) {
                ++found.pixels;
                found.left = std::min(found.left, column);
                found.right = std::max(found.right, column);
                found.bottom = std::min(found.bottom, row);
                found.top = std::max(found.top, row);
            }
        }
    }
    return found;
}

// The backgrounds follow the camera a frame ahead of the view, so while it scrolls they must reach
// past the view's edges: no frame of the winning play leaves any pixel of the window uncovered, a
// strip at either edge least of all.
TEST_P(StagePlay, BackgroundsCoverTheWholeViewInEveryFrame) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 320;
    forgetProgress();
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::load(scriptPath(GetParam().id), script, error)) << error;
    ASSERT_NE(startStage(GetParam().id), nullptr);
    gx::gxGL().ClearColor(kUncovered[0] / 255.0f, kUncovered[1] / 255.0f, kUncovered[2] / 255.0f, 1.0f);
    long uncoveredFrames = 0;
    std::string first;
    play(script, kFrameLimit, [&] {
        const Uncovered found = uncoveredIn(window.surface()->context().readPixels(), kWidth, kHeight);
        if (found.pixels > 0 && uncoveredFrames++ == 0) {
            first = "frame " + std::to_string(recorder->frame) + ": " + std::to_string(found.pixels) +
                    " pixels within x " + std::to_string(found.left) + " to " + std::to_string(found.right) +
                    ", y " + std::to_string(found.bottom) + " to " + std::to_string(found.top) + " from the bottom";
        }
    });
    EXPECT_GT(recorder->wonAt, 0) << "the win is posted within " << kFrameLimit << " frames";
    EXPECT_EQ(uncoveredFrames, 0) << "frames with uncovered pixels, the first at " << first;
}

// The stage's music and its clock start at a checkpoint. The hero, left alone from the stage's
// start, meets the stage's first flag where he appears, so neither waits for the player.
TEST_P(StagePlay, TheFirstFlagStandsWhereTheHeroAppears) {
    constexpr long kAppearing = 30;
    forgetProgress();
    // As the level screen's entry leaves it.
    playContext().stopClock();
    ASSERT_NE(startStage(GetParam().id), nullptr);
    const std::vector<unsigned> checkpoints = checkpointIds();
    ASSERT_FALSE(checkpoints.empty());
    while (recorder->frame < kAppearing) {
        tick();
    }
    EXPECT_EQ(recorder->savedCheckpoints, std::vector<unsigned>{checkpoints.front()})
        << "the first flag reached within " << kAppearing << " frames";
    EXPECT_TRUE(playContext().clockRunning);
    endStage();
}

INSTANTIATE_TEST_SUITE_P(Bundle, StagePlay, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return "Stage" + std::to_string(info.param.id); });

// Between them the stages hold every kind of level object the game has, joints of several kinds, a
// ground of tiles under a bezier curve, and parallax layers in every stage.
class StageKinds : public BundleStageTest {};

TEST_F(StageKinds, TheStagesHoldEveryKindOfLevelObjectBetweenThem) {
    std::set<int> tags;
    std::set<int> jointTypes;
    for (const StageCase& stage : kStages) {
        SCOPED_TRACE(stage.id);
        ASSERT_NE(startStage(stage.id), nullptr);
        for (int tag = 1; tag <= 17; ++tag) {
            if (loader()->spritesWithTag(tag)->count() > 0) {
                tags.insert(tag);
            }
        }
        for (const b2Joint* joint = node->getWorld()->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
            jointTypes.insert(joint->GetType());
        }
        EXPECT_GT(loader()->allParallaxes()->count(), 0u);
        unsigned tiledGrounds = 0;
        for (b2Body* body = node->getWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            auto* bezier = dynamic_cast<LVBezier*>(reinterpret_cast<gx::GxObject*>(body->GetUserData().pointer));
            tiledGrounds += bezier != nullptr && body->GetFixtureList() != nullptr ? 1 : 0;
        }
        EXPECT_GT(tiledGrounds, 0u) << "a ground drawn and walked on";
        endStage();
    }
    // Every custom sprite class of the game: no class has tag 6.
    EXPECT_EQ(tags, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(jointTypes, (std::set<int>{e_revoluteJoint, e_prismaticJoint, e_distanceJoint, e_pulleyJoint,
                                         e_gearJoint, e_weldJoint}));
}

// Starry Ledges' death script passes the flag on the cliff, collects what lies before the spike pit
// and falls onto the spikes. The level screen then builds the stage again: the hero comes back beside the saved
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
    EXPECT_EQ(recorder->savedCheckpoints, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(kStage), 2);
    const std::vector<std::string> collected = playContext().atomNames;
    ASSERT_FALSE(collected.empty());
    const unsigned atomTotal = playContext().atomTotal;

    endStage();
    ASSERT_NE(startStage(kStage), nullptr);
    b2Vec2 flag;
    unsigned flags = 0;
    noxvale::forEachCheckpoint(
        loader(), oruk::sprites::checkpoint::FilterById(2), [&](const oruk::sprites::checkpoint& checkpoint) {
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
