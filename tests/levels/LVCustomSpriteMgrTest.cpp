/*
 * Checks the process-wide sprite-creator registry. A default pair answers any tag that has no
 * registration of its own, and a per-tag pair overrides it. A later registration of a tag replaces
 * the earlier one, and replacing the default leaves tagged pairs as they were. Each stub creator
 * returns null and only records its name, so creatorsOf can tell which pair a lookup gave by
 * running both members.
 */
#include "levels/LVCustomSpriteMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Which creator ran last; the creators differ only in what they write here.
std::string& lastCreator() {
    // A function-local static, so every creator and creatorsOf share one string; it holds only the
    // latest name, so it must be read right after each call.
    static std::string name;
    return name;
}

LVSprite* defaultCreator(gx::GxDictionary*) {
    lastCreator() = "default";
    return nullptr;
}
LVSprite* defaultBatchCreator(gx::GxDictionary*, LVBatch*) {
    lastCreator() = "default batch";
    return nullptr;
}
LVSprite* enemyCreator(gx::GxDictionary*) {
    lastCreator() = "enemy";
    return nullptr;
}
LVSprite* enemyBatchCreator(gx::GxDictionary*, LVBatch*) {
    lastCreator() = "enemy batch";
    return nullptr;
}
LVSprite* bossCreator(gx::GxDictionary*) {
    lastCreator() = "boss";
    return nullptr;
}
LVSprite* bossBatchCreator(gx::GxDictionary*, LVBatch*) {
    lastCreator() = "boss batch";
    return nullptr;
}

// Runs both creators of the pair and tells which ones they were.
std::string creatorsOf(const LVCustomSpriteCreators& creators) {
    // A pair with either member unset reads as "none" instead of being called through a null
    // function pointer.
    if (creators.creator == nullptr || creators.batchCreator == nullptr) {
        return "none";
    }
    creators.creator(nullptr);
    // The first name is copied out here because the batch creator overwrites the shared string.
    std::string names = lastCreator() + " / ";
    creators.batchCreator(nullptr, nullptr);
    return names + lastCreator();
}

constexpr int kEnemyTag = 3;
// A tag no test registers: it answers the default pair.
constexpr int kNeverRegisteredTag = INT_MIN;

// The registry is the process's: what these tests register (creators that make nothing) is taken
// back, or the level tests that follow would get no sprites.
class LVCustomSpriteMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures the pairs in force before the test: looking up an unregistered tag yields the
        // current default, and kEnemyTag yields whatever tag 3 answers now.
        savedDefault_ = registry->customSpriteClassForTag(kNeverRegisteredTag);
        savedEnemy_ = registry->customSpriteClassForTag(kEnemyTag);
    }
    void TearDown() override {
        // Both the default and the tag-3 pair are put back, since each test below overwrites at
        // least one of them.
        registry->setDefaultCustomSpriteClass(savedDefault_.creator, savedDefault_.batchCreator);
        registry->registerCustomSpriteClassForTag(savedEnemy_.creator, savedEnemy_.batchCreator, kEnemyTag);
    }

    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();

private:
    LVCustomSpriteCreators savedDefault_;
    LVCustomSpriteCreators savedEnemy_;
};

TEST_F(LVCustomSpriteMgrTest, TagsNeverRegisteredGetTheDefaultPair) {
    registry->setDefaultCustomSpriteClass(defaultCreator, defaultBatchCreator);
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);

    // Tags 0, 6, 18 and -1 are unregistered here, so each must fall through to the default pair
    // while tag 3 keeps its own.
    for (int tag : {0, 6, 18, -1}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(tag)), "default / default batch");
    }
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "enemy / enemy batch");
}

TEST_F(LVCustomSpriteMgrTest, ALaterRegistrationOfTheSameTagReplacesTheEarlierPair) {
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);
    registry->registerCustomSpriteClassForTag(bossCreator, bossBatchCreator, kEnemyTag);
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "boss / boss batch");
}

TEST_F(LVCustomSpriteMgrTest, ReplacingTheDefaultPairLeavesRegisteredTagsAlone) {
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);
    registry->setDefaultCustomSpriteClass(bossCreator, bossBatchCreator);
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(6)), "boss / boss batch");
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "enemy / enemy batch");
    // The registry must be a single instance: a second sharedInstance call returns the same
    // pointer that the changes went through.
    EXPECT_EQ(registry, LVCustomSpriteMgr::sharedInstance());
}

}  // namespace
