#include "game/PlayContext.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayContext, ClockAdvancesOnlyWhileRunningAndCheckpointsDriveIt) {
    oruk::context play;
    EXPECT_EQ(play.updateClock(1.0f), 0.0f) << "stopped at first";
    play.startClock();
    EXPECT_FLOAT_EQ(play.updateClock(1.5f), 1.5f);
    // The context is the first checkpoint observer: the last checkpoint stops the clock.
    ASSERT_FALSE(play.checkpointObservers.empty());
    EXPECT_EQ(play.checkpointObservers.front(), &play);
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 7, true, true);
    EXPECT_FLOAT_EQ(play.updateClock(2.0f), 1.5f);
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 3, false, false);
    EXPECT_FLOAT_EQ(play.updateClock(0.5f), 2.0f) << "any checkpoint but the last starts it, saved or not";
    play.resetClock();
    EXPECT_EQ(play.elapsed, 0.0f);
}

// Items collected before a death stay collected; the build's count starts again.
TEST(PlayContext, CollectedNamesSurviveARebuildAndCountTheAtomsCollected) {
    oruk::context play;
    play.atomTotal = 4;
    unsigned total = 0;
    EXPECT_TRUE(play.isNewItem(false, "a1"));
    EXPECT_FLOAT_EQ(play.collectItem(false, "a1", total), 0.25f);
    EXPECT_EQ(total, 4u);
    EXPECT_FLOAT_EQ(play.collectItem(false, "a2", total), 0.5f);
    EXPECT_FALSE(play.isNewItem(false, "a1"));
    EXPECT_TRUE(play.isNewItem(true, "a1")) << "molecules are listed apart";
    // A death rebuilds the stage: the count restarts, the names stay.
    play.atomCount = 0;
    EXPECT_FLOAT_EQ(play.collectItem(false, "a3", total), 0.25f);
    EXPECT_EQ(play.atomsCollected(), 3u);
}

// The pause panel clears `levelRunning`; going to the background and back must leave it cleared.
TEST(PlayContext, BackgroundAndBackRestoresTheLevelAsItWas) {
    struct Case {
        bool runningBefore;
        bool suspendTwice;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& test : cases) {
        oruk::context play;
        play.levelRunning = test.runningBefore;
        play.suspendLevel();
        EXPECT_FALSE(play.levelRunning);
        if (test.suspendTwice) {
            play.suspendLevel();
        }
        play.restoreLevel();
        EXPECT_EQ(play.levelRunning, test.runningBefore) << test.runningBefore << " " << test.suspendTwice;
        play.levelRunning = false;
        play.restoreLevel();
        EXPECT_FALSE(play.levelRunning) << "a restore without a suspend changes nothing";
    }
}

}  // namespace
