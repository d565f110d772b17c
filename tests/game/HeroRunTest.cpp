/*
 * Drives a hero through a fixed keyboard script on a small level (a long floor and a raised step)
 * and records the hero's body position after each of 400 frames. The run is done twice, with a
 * fresh world in between, and the two position lists must match exactly, frame by frame. A hash of
 * the positions is printed so runs can be compared by their output. The last checks make sure the
 * script did move the hero, so an idle hero cannot pass by standing still twice.
 */
#include "game/Character.h"

#include "platform/ios/AppDelegate.h"
#include "platform/ios/InputScript.h"
#include "tests/game/HeroWorld.h"
#include "tests/support/StateHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using oruk::sprites::character;

// Runs right, jumps onto a step, double-jumps, turns back and stops, through the keyboard's key map.
constexpr const char* kScript =
    "120 press right\n"
    "150 press jump\n"
    "152 release jump\n"
    "170 press jump\n"
    "171 release jump\n"
    "230 release right\n"
    "231 press left\n"
    "260 press jump\n"
    "300 release jump\n"
    "320 release left\n";
constexpr long kFrames = 400;

class HeroRun : public game_test::HeroWorld {
protected:
    // The hero's body position after every frame of one run of the script on a fresh level.
    std::vector<b2Vec2> run() {
        // Floor top at 0 m from -10 m to 30 m, a step whose top is at 2 m from 6 m to 9 m, and the
        // hero 3 m up above x = 0.
        character* hero = buildLevel({floorNode(0.0f, -10.0f, 30.0f), floorNode(2.0f, 6.0f, 9.0f, "step"),
                                      heroNode(0.0f, 3.0f * 32.0f)});
        EXPECT_NE(hero, nullptr);
        std::vector<b2Vec2> positions;
        if (hero == nullptr) {
            // An empty list makes the size assertions of the test fail instead of stepping a null
            // hero.
            return positions;
        }
        InputScript script;
        std::string error;
        EXPECT_TRUE(InputScript::parse(kScript, script, error)) << error;
        // The factory gives no application; only the delegate's key update is used here, to turn
        // key codes into the game's key state.
        AppDelegate keyboard([] { return std::unique_ptr<gx::GxApplication>(); });
        for (long frameNumber = 1; frameNumber <= kFrames; ++frameNumber) {
            // Keys for frame N are delivered before that frame's step, so a press at 120 already
            // acts on the physics of frame 120.
            script.deliverFrame(frameNumber, [&](std::uint32_t keyCode, bool pressed) {
                keyboard.gxKeyUpdate(keyCode, pressed);
            });
            frame(hero);
            positions.push_back(hero->getBody()->GetPosition());
        }
        return positions;
    }

    static std::uint64_t hashOf(const std::vector<b2Vec2>& positions) {
        // Folds each frame's x and then y, in frame order, into one value, so a change in any
        // frame or in the order changes the hash.
        std::uint64_t hash = test_support::kHashStart;
        for (const b2Vec2& position : positions) {
            test_support::hashValue(hash, position.x);
            test_support::hashValue(hash, position.y);
        }
        return hash;
    }
};

TEST_F(HeroRun, TheSameLevelAndInputGiveTheSamePositionsEveryFrame) {
    const std::vector<b2Vec2> first = run();
    // Drops the first level and world so the second run starts from the same resources on a new
    // world, as a new stage build would.
    rebuildWorld();
    const std::vector<b2Vec2> second = run();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        ASSERT_EQ(first[index].x, second[index].x) << "frame " << index + 1;
        ASSERT_EQ(first[index].y, second[index].y) << "frame " << index + 1;
    }
    std::printf("hero run: %ld frames, position hash %016llx\n", kFrames,
                static_cast<unsigned long long>(hashOf(first)));
    EXPECT_EQ(hashOf(first), hashOf(second));

    // The run did something: it went right, jumped and came back.
    float highest = first[0].y;
    float farthest = first[0].x;
    for (const b2Vec2& position : first) {
        highest = std::max(highest, position.y);
        farthest = std::max(farthest, position.x);
    }
    // Index 119 is the position after frame 120, where right is first pressed; index 149 is the
    // frame of the first jump.
    EXPECT_GT(farthest, first[119].x + 2.0f);
    EXPECT_GT(highest, first[149].y + 1.0f);
    EXPECT_LT(first.back().x, farthest - 1.0f);
}

}  // namespace
