#pragma once

#include "engine/core/GxObject.h"

#include <map>

namespace gx {
class GxDictionary;
}
class LVBatch;
class LVSprite;

// The functions that make a level sprite of one class from its node dictionary: one for a sprite with
// its own texture, one for a sprite drawn by a batch. Each returns a new autoreleased sprite, or null.
struct LVCustomSpriteCreators {
    using Creator = LVSprite* (*)(gx::GxDictionary* node);
    using BatchCreator = LVSprite* (*)(gx::GxDictionary* node, LVBatch* batch);

    Creator creator = nullptr;
    BatchCreator batchCreator = nullptr;
};

// The game's sprite classes by sprite tag; layers and batches ask it which creator makes a node.
class LVCustomSpriteMgr : public gx::GxObject {
public:
    static LVCustomSpriteMgr* sharedInstance();

    void setDefaultCustomSpriteClass(LVCustomSpriteCreators::Creator creator,
                                     LVCustomSpriteCreators::BatchCreator batchCreator);
    // Replaces an earlier pair of the same tag.
    void registerCustomSpriteClassForTag(LVCustomSpriteCreators::Creator creator,
                                         LVCustomSpriteCreators::BatchCreator batchCreator, int tag);
    // The pair of the tag, or the default pair (the plain level sprite's until replaced) for a tag never registered.
    LVCustomSpriteCreators customSpriteClassForTag(int tag) const;

private:
    LVCustomSpriteMgr();

    std::map<int, LVCustomSpriteCreators> creatorsByTag_;
    LVCustomSpriteCreators defaultCreators_;
};
