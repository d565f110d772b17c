#pragma once

#include "levels/LVCustomSpriteMgr.h"

#include <utility>
#include <vector>

class LVBatch;
class LVSprite;
namespace gx {
class GxDictionary;
}

namespace oruk::sprites {

// The custom sprite registry's creators of a sprite class: a new sprite initialised from its node
// (and batch), autoreleased, or null when it cannot be initialised; not yet post-initialised.
template <typename Sprite>
LVSprite* createSprite(gx::GxDictionary* node) {
    auto* sprite = new Sprite();
    if (!sprite->initWithDictionary(node)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <typename Sprite>
LVSprite* createBatchSprite(gx::GxDictionary* node, LVBatch* batch) {
    auto* sprite = new Sprite();
    if (!sprite->initWithDictionary(node, batch)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <typename Sprite>
LVCustomSpriteCreators creatorsOf() {
    return {&createSprite<Sprite>, &createBatchSprite<Sprite>};
}

using TaggedCreators = std::pair<int, LVCustomSpriteCreators>;

// The creators of the hero and of the level objects by tag, in the order a stage registers them:
// 1, 4, 3, 8, 9, 10, 11, 12, 13, 2, 14, 15, 16. The particle sprite (5) and the notice (7) come
// between 3 and 8, the sound emitter (17) last.
std::vector<TaggedCreators> levelObjectCreators();

// The default class (a game sprite with any info) and the classes above, with the registry.
void registerLevelObjectClasses(LVCustomSpriteMgr* registry);

}  // namespace oruk::sprites
