/*
 * Exercises the player's progress store: the score of a finished run and how it is held within the
 * store's int range, which runs count as records, the walk that hands stage, world and totals
 * records to a visitor in order, reset and first-run behaviour, checkpoints and per-stage notice
 * texts. Each test first writes a scenes file and starts a fresh application context that reads
 * it, and only then builds a user store, since the store takes its worlds and stages from that
 * context. Stage ids are the world number times 100 plus the stage's place in the world, so the
 * first world's stages are 101 and 102.
 */
#include "game/ProgressStore.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/core/GxUserDefault.h"
#include "game/NXApplicationContext.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

using game_test::StageEntry;
using game_test::WorldEntry;
using oruk::user;

// Everything a walk hands out, in order.
class RecordingVisitor : public user::visitor {
public:
    void visitStage(const user::stage_record& record) override {
        // Each record is kept and also named in order, so a test can check both the contents and
        // the sequence of the walk.
        stages.push_back(record);
        order.push_back("stage " + std::to_string(record.id));
    }
    void visitWorld(const user::world_record& record) override {
        worlds.push_back(record);
        order.push_back("world " + std::to_string(record.id));
    }
    void visitTotals(const user::totals_record& record) override {
        totals.push_back(record);
        order.push_back("totals");
    }

    std::vector<user::stage_record> stages;
    std::vector<user::world_record> worlds;
    std::vector<user::totals_record> totals;
    std::vector<std::string> order;
};

// Two worlds of two stages; the second world opens with three badges.
std::vector<WorldEntry> twoWorlds() {
    // Each stage lists its filename, background, name and time limit; the last stage's empty limit
    // is read as 0, and the second world's "3" is the number of badges it needs.
    return {
        {"First", "0", {{"w1s1.level", "/Music/one", "One", "60"}, {"w1s2.level", "/Music/two", "Two", "60"}}},
        {"Second", "3", {{"w2s1.level", "", "Three", "90"}, {"w2s2.level", "", "Four", ""}}},
    };
}

class ProgressStoreTest : public game_test::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // The language application is made after the game folder exists and is reset only after
        // the context is released in TearDown, the reverse order.
        application = std::make_unique<game_test::LanguageApplication>();
    }
    void TearDown() override {
        gx::gxReleaseIfHeld(context);
        application.reset();
        GameFolderTest::TearDown();
    }

    // The scenes file, then a context that reads it, as a new process would.
    void startWith(const std::vector<WorldEntry>& worlds) {
        writeScenes(noxvale::NXApplicationContext::kDefaultScenesFile, game_test::scenesDictionary("", worlds));
        // The context is restarted after the file is written so it reads the new scenes, as a
        // fresh launch would.
        restartContext();
    }
    void restartContext() {
        gx::gxReleaseIfHeld(context);
        context = new noxvale::NXApplicationContext();
    }

    std::unique_ptr<game_test::LanguageApplication> application;
    noxvale::NXApplicationContext* context = nullptr;
};

TEST_F(ProgressStoreTest, ScoreOfAWonRun) {
    struct Case {
        int timeLimit;
        int seconds;
        int atoms;
        int molecules;
        unsigned score;
    };
    // Ten points per second under the limit plus two per atom, doubled by one molecule: 90 − 60 =
    // 30 s gives 300 + 80 = 380, times 2 is 760; at or past the limit only the atoms count, and a
    // negative sum is held at 0.
    const Case cases[] = {
        {90, 60, 40, 1, 760},  // (10 × 30 + 80) × 2
        {90, 95, 40, 1, 160},  // past the limit: the atoms alone
        {90, 90, 5, 0, 10},    // no margin
        {90, 89, 5, 0, 20},    // one second adds ten
        {90, 60, 40, 0, 380},
        {0, 0, 0, 0, 0},
        {10, 0, -80, 0, 0},  // never below zero
    };
    startWith(twoWorlds());
    user store;
    for (const Case& test : cases) {
        // Reset before each case so every run meets an empty score and the record flag depends
        // only on the score.
        store.reset();
        store.setStage(101);
        bool record = true;
        EXPECT_EQ(store.submitResult(test.atoms, 40, test.seconds, test.timeLimit, test.molecules, 1, record),
                  test.score)
            << test.timeLimit << " " << test.seconds << " " << test.atoms << " " << test.molecules;
        // A zero score is no record even against a store that holds nothing.
        EXPECT_EQ(record, test.score > 0);
        EXPECT_EQ(store.getScore(101), static_cast<int>(test.score));
    }
}

// The store keeps ints: a score past their range is stored as the largest one, never as a negative.
TEST_F(ProgressStoreTest, AScoreBeyondTheStoresRangeIsHeldToIt) {
    startWith(twoWorlds());
    user store;
    store.setStage(101);
    const int twoToThe30 = 1 << 30;
    bool record = false;
    // With no time limit only the atoms count: 2 × 2^30 = 2^31, returned whole but stored as the
    // int maximum 2147483647.
    EXPECT_EQ(store.submitResult(twoToThe30, 40, 100, 0, 0, 1, record), 2147483648u) << "2 × 2^30 atoms";
    EXPECT_TRUE(record);
    EXPECT_EQ(store.getScore(101), std::numeric_limits<int>::max());
    // Two molecules multiply 2^31 past the 32-bit range, so the returned score is held at the
    // largest uint32_t.
    EXPECT_EQ(store.submitResult(twoToThe30, 40, 100, 0, 2, 1, record), std::numeric_limits<std::uint32_t>::max());
    // Both results are stored as the same int maximum, so the second is not better.
    EXPECT_FALSE(record) << "no better than what the store can hold";
    EXPECT_EQ(store.getScore(101), std::numeric_limits<int>::max());
}

TEST_F(ProgressStoreTest, OnlyABetterScoreIsARecordButTimeAndBadgesImproveAnyway) {
    startWith(twoWorlds());
    user store;
    store.setStage(102);
    struct Run {
        int atoms;
        int seconds;
        int molecules;
        unsigned score;
        bool record;
        int storedScore;
        int storedTime;
        bool allAtoms;
        bool molecule;
    };
    // Limit 60 s, 40 atoms, one molecule.
    const Run runs[] = {
        {40, 44, 0, 240, true, 240, 44, true, false},
        {10, 56, 1, 120, false, 240, 44, true, true},  // no record, but the molecule counts
        {20, 40, 0, 240, false, 240, 40, true, true},  // an equal score: no record, a better time
        {1, 70, 0, 2, false, 240, 40, true, true},     // nothing is ever lost
    };
    for (const Run& run : runs) {
        // The flag starts opposite to the expected value, so each check proves submitResult wrote
        // it.
        bool record = !run.record;
        EXPECT_EQ(store.submitResult(run.atoms, 40, run.seconds, 60, run.molecules, 1, record), run.score);
        EXPECT_EQ(record, run.record) << run.score;
        EXPECT_EQ(store.getScore(102), run.storedScore) << run.score;
        EXPECT_EQ(store.getTime(102), run.storedTime) << run.score;
        EXPECT_EQ(store.hasAllAtoms(102), run.allAtoms) << run.score;
        EXPECT_EQ(store.hasMolecules(102), run.molecule) << run.score;
    }
}

TEST_F(ProgressStoreTest, WalkUnlocksStagesAndWorldsByScoresAndBadges) {
    startWith(twoWorlds());
    user store;
    store.setWorld(1);
    // World 1 and stage 102 are made current, which the records report as currentWorld and
    // current.
    store.setStage(102);
    // 101 won with all three badges; 102 not won although its atoms flag is set.
    store.setScore(101, 500);
    store.setTime(101, 50);
    store.setAllAtoms(101, true);
    store.setMolecules(101, true);
    store.setAllAtoms(102, true);
    RecordingVisitor walk;
    store.visit(walk);

    // Each world's stages come before that world's record, and the totals come once, last.
    EXPECT_EQ(walk.order, (std::vector<std::string>{"stage 101", "stage 102", "world 1", "stage 201", "stage 202",
                                                    "world 2", "totals"}));
    ASSERT_EQ(walk.stages.size(), 4u);
    struct Expected {
        int id;
        bool unlocked;
        bool completed;
        int badges;
        bool timeBadge;
        bool current;
        bool currentWorld;
        int timeLimit;
    };
    const Expected expected[] = {
        {101, true, true, 3, true, false, true, 60},
        {102, true, false, 0, false, true, true, 60},
        {201, false, false, 0, false, false, false, 90},  // 102 is not won yet
        {202, false, false, 0, false, false, false, 0},
    };
    for (std::size_t index = 0; index < walk.stages.size(); ++index) {
        const user::stage_record& record = walk.stages[index];
        const Expected& want = expected[index];
        EXPECT_EQ(record.id, want.id);
        EXPECT_EQ(record.world, want.id / 100);
        EXPECT_EQ(record.unlocked, want.unlocked) << want.id;
        EXPECT_EQ(record.completed, want.completed) << want.id;
        EXPECT_EQ(record.badges, want.badges) << want.id;
        EXPECT_EQ(record.timeBadge, want.timeBadge) << want.id;
        EXPECT_EQ(record.current, want.current) << want.id;
        EXPECT_EQ(record.currentWorld, want.currentWorld) << want.id;
        EXPECT_EQ(record.timeLimit, want.timeLimit) << want.id;
    }
    EXPECT_EQ(walk.stages[0].filename, "w1s1.level");
    EXPECT_EQ(walk.stages[1].background, "/Music/two");
    EXPECT_EQ(walk.stages[2].name, "Three");
    ASSERT_EQ(walk.worlds.size(), 2u);
    EXPECT_EQ(walk.worlds[0].badges, 3);
    EXPECT_TRUE(walk.worlds[0].unlocked);
    EXPECT_EQ(walk.worlds[0].name, "First");
    EXPECT_EQ(walk.worlds[1].badges, 0);
    EXPECT_EQ(walk.worlds[1].badgesNeeded, 3);
    // The second world needs 3 badges, and the 3 earned in the first world are enough.
    EXPECT_TRUE(walk.worlds[1].unlocked) << "the badges of every world so far count";
    ASSERT_EQ(walk.totals.size(), 1u);
    EXPECT_EQ(walk.totals[0].score, 500);
    EXPECT_EQ(walk.totals[0].badges, 3);
    // Not finished while stages remain unwon.
    EXPECT_FALSE(walk.totals[0].finished);

    // Winning 102 opens the second world's first stage across the border.
    store.setScore(102, 10);
    RecordingVisitor after;
    store.visit(after);
    EXPECT_TRUE(after.stages[2].unlocked);
    EXPECT_FALSE(after.stages[3].unlocked);
    // Filename and background come from the current stage, 102.
    EXPECT_EQ(store.getFilename(), "w1s2.level");
    EXPECT_EQ(store.getBackground(), "/Music/two");
}

TEST_F(ProgressStoreTest, ResetRestoresEveryKeyAndTheFirstRunResets) {
    startWith(twoWorlds());
    gx::GxUserDefault* defaults = gx::GxUserDefault::sharedUserDefault();
    // A new folder has no "initialized" key until the first store is built.
    EXPECT_FALSE(defaults->getBoolForKey("initialized"));
    user store;
    EXPECT_TRUE(defaults->getBoolForKey("initialized"));
    // The first store writes every key's default, so even a stage never played holds kNoTime as
    // its time.
    EXPECT_EQ(defaults->getIntegerForKey("stage.202.time"), user::kNoTime) << "written, not only read";
    store.setSetting("music", false);
    store.setWorld(2);
    store.setStage(201);
    store.setScore(201, 30);
    store.setTime(201, 12);
    store.setCheckpoint(201, 4);
    store.setAllAtoms(201, true);
    store.setMolecules(201, true);
    user again;
    // A second store finds "initialized" set and keeps what the first one stored.
    EXPECT_EQ(again.getScore(201), 30) << "only the first run resets";
    again.reset();
    // reset turns both sound settings back on and clears the current world and stage, then every
    // stage key.
    EXPECT_TRUE(again.getSetting("music"));
    EXPECT_TRUE(again.getSetting("effects"));
    EXPECT_EQ(again.getWorld(), 0);
    EXPECT_EQ(again.getStage(), 0);
    EXPECT_EQ(again.getScore(201), 0);
    EXPECT_EQ(again.getTime(201), user::kNoTime);
    EXPECT_EQ(again.getCheckpoint(201), 0);
    EXPECT_FALSE(again.hasAllAtoms(201));
    EXPECT_FALSE(again.hasMolecules(201));
    EXPECT_EQ(again.getFilename(), "") << "no stage is current";
}

// Without "oruk.plist" there are no worlds: the first run's reset and every walk must still work.
TEST_F(ProgressStoreTest, MissingScenesFileMeansNoWorlds) {
    // No scenes file is written, so the context has no scenes dictionary.
    restartContext();
    ASSERT_EQ(context->scenesDictionary(), nullptr);
    user store;
    EXPECT_TRUE(gx::GxUserDefault::sharedUserDefault()->getBoolForKey("initialized"));
    RecordingVisitor walk;
    store.visit(walk);
    EXPECT_EQ(walk.order, std::vector<std::string>{"totals"});
    EXPECT_EQ(walk.totals[0].score, 0);
    EXPECT_EQ(walk.totals[0].badges, 0);
    // With no stages left unwon the totals count as finished.
    EXPECT_TRUE(walk.totals[0].finished);
    EXPECT_EQ(store.getFilename(), "");
    EXPECT_EQ(store.noticeText("hint"), "");
}

// A stage that ships after the first run has no stored time: its first win must set one.
TEST_F(ProgressStoreTest, StageAddedAfterTheFirstRunEarnsItsTimeBadge) {
    std::vector<WorldEntry> worlds = {{"First", "0", {{"w1s1.level", "", "One", "60"}}}};
    startWith(worlds);
    // This first store initializes the folder while only stage 101 exists, so no key is written
    // for 102.
    user firstRun;
    worlds[0].stages.push_back({"w1s2.level", "", "Two", "60"});
    startWith(worlds);
    user store;
    EXPECT_EQ(store.getTime(102), user::kNoTime);
    store.setStage(102);
    bool record = false;
    // 40 s within the 60 s limit, all ten atoms and the one molecule: the win must store its time
    // even though 102 never had a time key.
    store.submitResult(10, 10, 40, 60, 1, 1, record);
    EXPECT_EQ(store.getTime(102), 40);
    RecordingVisitor walk;
    store.visit(walk);
    ASSERT_EQ(walk.stages.size(), 2u);
    EXPECT_TRUE(walk.stages[1].timeBadge);
    EXPECT_EQ(walk.stages[1].badges, 3);
}

// No finish takes 0 s: a best time of 0 that a faulty run stored is no time, earns no badge and
// gives way to the next true finish, which earns the badge.
TEST_F(ProgressStoreTest, AStoredTimeOfZeroIsNoTime) {
    startWith(twoWorlds());
    user store;
    store.setStage(101);
    store.setScore(101, 684);
    store.setTime(101, 0);
    // A stored 0 is read back as kNoTime.
    EXPECT_EQ(store.getTime(101), user::kNoTime);
    RecordingVisitor stored;
    store.visit(stored);
    ASSERT_FALSE(stored.stages.empty());
    EXPECT_FALSE(stored.stages[0].timeBadge);
    // No badges at all: no time and neither flag is set.
    EXPECT_EQ(stored.stages[0].badges, 0);

    bool record = true;
    // 20 atoms in 8 s: 520 + 40 = 560, below the stored 684, so no record, but 8 s is kept as the
    // best time.
    store.submitResult(20, 40, 8, 60, 0, 1, record);
    EXPECT_FALSE(record) << "684 stays the best score";
    EXPECT_EQ(store.getTime(101), 8);
    RecordingVisitor healed;
    store.visit(healed);
    EXPECT_TRUE(healed.stages[0].timeBadge);
    // One badge: the time; 20 of 40 atoms earns no atoms badge.
    EXPECT_EQ(healed.stages[0].badges, 1);
}

TEST_F(ProgressStoreTest, CheckpointsOnlyMoveForward) {
    startWith(twoWorlds());
    user store;
    store.setStage(201);
    struct Step {
        unsigned id;
        bool saved;
        int stored;
    };
    // Ids past the store's ints are kept as the largest one, never as a negative.
    const int largest = std::numeric_limits<int>::max();
    // saveCheckpoint is true only for an id above the stored one; 2147483648 is stored as the int
    // maximum, so 4294967295 and 7 are not above it.
    const Step steps[] = {{2, true, 2},
                          {2, false, 2},
                          {1, false, 2},
                          {5, true, 5},
                          {2147483648u, true, largest},
                          {4294967295u, false, largest},
                          {7, false, largest}};
    for (const Step& step : steps) {
        EXPECT_EQ(store.saveCheckpoint(step.id), step.saved) << step.id;
        EXPECT_EQ(store.getCheckpoint(201), step.stored) << step.id;
    }
    // resetCheckpoint clears the current stage's checkpoint, here 201.
    store.resetCheckpoint();
    EXPECT_EQ(store.getCheckpoint(201), 0);
    // An id stored negative by an earlier version is passed by the next checkpoint.
    store.setCheckpoint(201, std::numeric_limits<int>::min());
    EXPECT_TRUE(store.saveCheckpoint(1));
    EXPECT_EQ(store.getCheckpoint(201), 1);
}

TEST_F(ProgressStoreTest, NoticeTextsOfTheCurrentStage) {
    gx::GxDictionary* scenes = game_test::scenesDictionary("", twoWorlds());
    // The casts follow the layout scenesDictionary builds: a "worlds" array of world dictionaries,
    // each holding a "stages" array.
    auto* worlds = static_cast<gx::GxArray*>(scenes->objectForKey("worlds"));
    auto* secondWorld = static_cast<gx::GxDictionary*>(worlds->objectAtIndex(1));
    auto* stages = static_cast<gx::GxArray*>(secondWorld->objectForKey("stages"));
    gx::GxDictionary* notices = gx::GxDictionary::create();
    notices->setObject(gx::GxString::create("Jump twice"), "hint");
    // The notice goes on the second world's second stage, which is stage 202.
    static_cast<gx::GxDictionary*>(stages->objectAtIndex(1))->setObject(notices, "notices");
    writeScenes(noxvale::NXApplicationContext::kDefaultScenesFile, scenes);
    restartContext();
    user store;
    struct Case {
        int world;
        int stage;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {2, 202, "hint", "Jump twice"}, {2, 202, "other", ""}, {2, 201, "hint", ""},
        {3, 301, "hint", ""},           {0, 0, "hint", ""},    {2, 209, "hint", ""},
    };
    for (const Case& test : cases) {
        store.setWorld(test.world);
        store.setStage(test.stage);
        EXPECT_EQ(store.noticeText(test.key), test.text) << test.world << " " << test.stage << " " << test.key;
    }
}

}  // namespace
