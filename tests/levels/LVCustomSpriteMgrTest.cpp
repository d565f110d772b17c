#include "levels/LVCustomSpriteMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which creator ran last; the creators differ only in what they write here.
std::string& lastCreator() {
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
    if (creators.creator == nullptr || creators.batchCreator == nullptr) {
        return "none";
    }
    creators.creator(nullptr);
    std::string names = lastCreator() + " / ";
    creators.batchCreator(nullptr, nullptr);
    return names + lastCreator();
}

constexpr int kEnemyTag = 3;

TEST(LVCustomSpriteMgr, TagsNeverRegisteredGetTheDefaultPair) {
    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();
    registry->setDefaultCustomSpriteClass(defaultCreator, defaultBatchCreator);
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);

    for (int tag : {0, 6, 18, -1}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(tag)), "default / default batch");
    }
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "enemy / enemy batch");
}

TEST(LVCustomSpriteMgr, ALaterRegistrationOfTheSameTagReplacesTheEarlierPair) {
    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);
    registry->registerCustomSpriteClassForTag(bossCreator, bossBatchCreator, kEnemyTag);
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "boss / boss batch");
}

TEST(LVCustomSpriteMgr, ReplacingTheDefaultPairLeavesRegisteredTagsAlone) {
    LVCustomSpriteMgr* registry = LVCustomSpriteMgr::sharedInstance();
    registry->registerCustomSpriteClassForTag(enemyCreator, enemyBatchCreator, kEnemyTag);
    registry->setDefaultCustomSpriteClass(bossCreator, bossBatchCreator);
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(6)), "boss / boss batch");
    EXPECT_EQ(creatorsOf(registry->customSpriteClassForTag(kEnemyTag)), "enemy / enemy batch");
    EXPECT_EQ(registry, LVCustomSpriteMgr::sharedInstance());
}

}  // namespace
