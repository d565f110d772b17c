#pragma once

#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSprite.h"

namespace oruk {

// The custom sprite registry's creators of one game sprite class: a new sprite, initialised from its
// node (and batch), autoreleased; null when initialisation fails. The loader runs postInit later,
// once the sprite has its parent.
template <typename Sprite>
LVSprite* spriteWithDictionary(gx::GxDictionary* node) {
    auto* sprite = new Sprite();
    if (!sprite->initWithDictionary(node)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <typename Sprite>
LVSprite* spriteWithDictionary(gx::GxDictionary* node, LVBatch* batch) {
    auto* sprite = new Sprite();
    if (!sprite->initWithDictionary(node, batch)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <typename Sprite>
void registerSpriteClass(int tag) {
    LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(&spriteWithDictionary<Sprite>,
                                                                         &spriteWithDictionary<Sprite>, tag);
}

}  // namespace oruk
