/*
 * Keeps one process-wide table from sprite tag to the pair of functions that build a level sprite
 * from a node dictionary, plus a default pair for tags never registered. Registration and lookup
 * both go through the shared instance, which is made on first use.
 */
#include "levels/LVCustomSpriteMgr.h"

#include "levels/LVSprite.h"

// Each cast picks the LVSprite::spriteWithDictionary overload that matches its pointer type, so
// the default pair builds plain level sprites.
LVCustomSpriteMgr::LVCustomSpriteMgr()
    : defaultCreators_{static_cast<LVCustomSpriteCreators::Creator>(&LVSprite::spriteWithDictionary),
                       static_cast<LVCustomSpriteCreators::BatchCreator>(&LVSprite::spriteWithDictionary)} {}

LVCustomSpriteMgr* LVCustomSpriteMgr::sharedInstance() {
    static LVCustomSpriteMgr* instance = new LVCustomSpriteMgr();
    return instance;
}

void LVCustomSpriteMgr::setDefaultCustomSpriteClass(LVCustomSpriteCreators::Creator creator,
                                                    LVCustomSpriteCreators::BatchCreator batchCreator) {
    defaultCreators_ = {creator, batchCreator};
}

void LVCustomSpriteMgr::registerCustomSpriteClassForTag(LVCustomSpriteCreators::Creator creator,
                                                        LVCustomSpriteCreators::BatchCreator batchCreator,
                                                        int tag) {
    creatorsByTag_[tag] = {creator, batchCreator};
}

LVCustomSpriteCreators LVCustomSpriteMgr::customSpriteClassForTag(int tag) const {
    const auto found = creatorsByTag_.find(tag);
    return found != creatorsByTag_.end() ? found->second : defaultCreators_;
}
