#pragma once

#include "game/GameSprite.h"
#include "game/GxArrayCreateFunctions.h"
#include "levels/LVCustomInfo.h"
#include "levels/LevelLoader.h"

#include <functional>

namespace oruk::sprites {
class character;
}

namespace noxvale {

using checkpoint_sprite = GameSprite<12, LVCheckpointInfo>;
using item_sprite = GameSprite<14, LVItemInfo>;

// The loader's sprites of the class's tag, in tree order; the action runs on those the filter passes.
template <typename Sprite>
void forEachSpriteOfTag(LevelLoader* loader, const std::function<bool(const Sprite&)>& filter,
                        const std::function<void(const Sprite&)>& action) {
    if (loader == nullptr) {
        return;
    }
    for (Sprite* sprite : GxArrayCreateListFunctionT<Sprite>::Execute(loader->spritesWithTag(Sprite::kTag))) {
        if (filter(*sprite)) {
            action(*sprite);
        }
    }
}

void forEachCheckpoint(LevelLoader* loader, const std::function<bool(const checkpoint_sprite&)>& filter,
                       const std::function<void(const checkpoint_sprite&)>& action);
void forEachItem(LevelLoader* loader, const std::function<bool(const item_sprite&)>& filter,
                 const std::function<void(const item_sprite&)>& action);

int checkpointId(const checkpoint_sprite& checkpoint);
// Puts the hero 1 m above and 1 m beside the checkpoint's body; nothing for a null hero.
void placeAtCheckpoint(oruk::sprites::character* hero, const checkpoint_sprite& checkpoint);
bool isMolecule(const item_sprite& item);

}  // namespace noxvale
