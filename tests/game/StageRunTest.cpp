/*
 * Soak test that runs a stage for ten thousand frames while the hero walks right and left between
 * two walls, jumping now and then, near a turning sound emitter and a far one. At the end of each
 * walk cycle it samples the number of nodes in the running scene, the world's body count and the
 * audio node's kept sound instances, and every sample must equal the first. Any growth in these
 * counts across cycles fails the test.
 */
#include "tests/game/StageWorld.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/Character.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "game/SoundEmitter.h"
#include "levels/LevelLoader.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace game_test {
namespace {

using nlohmann::json;
namespace pad = oruk::commons::notification::pad;

unsigned nodesUnder(gx::GxNode* root) {
    // The root itself counts, then each child's whole subtree.
    unsigned count = 1;
    if (gx::GxArray* children = root->getChildren()) {
        for (gx::GxObject* child : *children) {
            count += nodesUnder(static_cast<gx::GxNode*>(child));
        }
    }
    return count;
}

struct StageCounts {
    unsigned nodes;
    int bodies;
    unsigned keptSounds;

    bool operator==(const StageCounts& other) const {
        return nodes == other.nodes && bodies == other.bodies && keptSounds == other.keptSounds;
    }
};

class StageRunTest : public StageWorld {
protected:
    StageCounts counts() {
        return {nodesUnder(gx::GxDirector::sharedDirector()->getRunningScene()), node->getWorld()->GetBodyCount(),
                audioNode->keptInstanceCount()};
    }
};

// The hero walks to and fro past a turning mill whose loop it hears, and a far one it never hears;
// one walk cycle later the stage holds exactly what it held before, for ten thousand frames.
TEST_F(StageRunTest, TenThousandFramesKeepTheCountsFlat) {
    constexpr int kFrames = 10000;
    constexpr int kCycle = 240;
    json nearMill = objectNode("nearMill", 17, 0.0f, 6.0f * 32.0f, "LVSoundEmitterInfo",
                               {{"name", "/Oruk/Oruk_run"}, {"motor", "Volume"}}, 1, false);
    // An angular velocity makes the mill turn.
    nearMill["PhysicProperties"]["AngularVelocity"] = 2;
    json farMill = nearMill;
    farMill["UniqueName"] = "farMill";
    // The far copy sits 60 m away, beyond the hero's hearing.
    farMill["TextureProperties"]["Position"] = json::array({60.0f * 32.0f, 320.0f - 6.0f * 32.0f});
    // Walls 4 m either side, higher than the hero jumps, keep the hero's walk short.
    writeStage({floorNode(0.0f, -20.0f, 80.0f), blockNode("leftWall", -4.5f * 32.0f, 4.0f * 32.0f, 1.0f, 8.0f, 0),
                blockNode("rightWall", 4.5f * 32.0f, 4.0f * 32.0f, 1.0f, 8.0f, 0), heroNode(0.0f, 3.0f * 32.0f),
                nearMill, farMill, crateNode("crate", 2.0f * 32.0f, 2.0f * 32.0f)});
    ASSERT_NE(startStage(), nullptr);
    for (const char* name : {"nearMill", "farMill"}) {
        auto* mill = dynamic_cast<oruk::sprites::sound_emitter*>(node->getLoader()->spriteWithUniqueName(name));
        ASSERT_NE(mill, nullptr);
        // Both emitters report to the test's audio node so its kept instances can be counted.
        mill->setAudioNode(audioNode);
    }
    for (int frame = 0; frame < 600 && !node->getHero()->mayAct(); ++frame) {
        tick();
    }
    ASSERT_TRUE(node->getHero()->mayAct());

    std::vector<StageCounts> samples;
    // Each 240-frame cycle presses right at phase 1, turns to left at phase 120 and releases at
    // phase 0.
    for (int frame = 1; frame <= kFrames; ++frame) {
        const int phase = frame % kCycle;
        if (phase == 1) {
            pad::notify(pad::observers(), pad::right, true);
        } else if (phase == kCycle / 2) {
            pad::notify(pad::observers(), pad::right, false);
            pad::notify(pad::observers(), pad::left, true);
        } else if (phase == 0) {
            pad::notify(pad::observers(), pad::left, false);
        }
        // A jump needs phase 60 on a frame divisible by 50, which happens at frame 300 and then
        // every 1200 frames (the lcm of 240 and 50).
        if (phase == kCycle / 4 && frame % 50 == 0) {
            pad::notify(pad::observers(), pad::jump, true);
            pad::notify(pad::observers(), pad::jump, false);
        }
        tick();
        // Samples start at frame 480, after two whole cycles, and are taken at each cycle end up
        // to 9840, 40 in all.
        if (phase == 0 && frame >= 2 * kCycle) {
            samples.push_back(counts());
        }
    }
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front().keptSounds, 1u) << "only the near mill is heard";
    for (const StageCounts& sample : samples) {
        EXPECT_EQ(sample.nodes, samples.front().nodes);
        EXPECT_EQ(sample.bodies, samples.front().bodies);
        EXPECT_EQ(sample.keptSounds, samples.front().keptSounds);
    }
    EXPECT_NE(node->getHero()->getBody()->GetPosition().x, 0.0f) << "the hero did walk";
    // The walls' inner faces stand at ±4 m, so the hero stays between them.
    EXPECT_LT(std::fabs(node->getHero()->getBody()->GetPosition().x), 4.0f) << "between the walls";
}

}  // namespace
}  // namespace game_test
