/*
 * Walks a level's checkpoint and item sprites by tag and reads their custom info: checkpoint ids,
 * respawn placement at a checkpoint's body, and whether an item is a molecule. Info is looked up
 * by run-time type, so a sprite whose info is of another class reads as defaults.
 */
#include "game/LevelObjectWalks.h"

#include "game/Character.h"

#include <box2d/b2_body.h>

namespace noxvale {

namespace {

template <typename Info, typename Sprite>
const Info* infoOf(const Sprite& sprite) {
    // Null when the sprite has no info or its info is of another class.
    return dynamic_cast<const Info*>(sprite.customClassInfo());
}

}  // namespace

void forEachCheckpoint(LevelLoader* loader, const std::function<bool(const checkpoint_sprite&)>& filter,
                       const std::function<void(const checkpoint_sprite&)>& action) {
    forEachSpriteOfTag<checkpoint_sprite>(loader, filter, action);
}

void forEachItem(LevelLoader* loader, const std::function<bool(const item_sprite&)>& filter,
                 const std::function<void(const item_sprite&)>& action) {
    forEachSpriteOfTag<item_sprite>(loader, filter, action);
}

int checkpointId(const checkpoint_sprite& checkpoint) {
    const LVCheckpointInfo* info = infoOf<LVCheckpointInfo>(checkpoint);
    // A checkpoint without checkpoint info has id 0.
    return info != nullptr ? static_cast<int>(info->id) : 0;
}

void placeAtCheckpoint(oruk::sprites::character* hero, const checkpoint_sprite& checkpoint) {
    const b2Body* body = checkpoint.getBody();
    if (hero == nullptr || body == nullptr) {
        return;
    }
    const LVCheckpointInfo* info = infoOf<LVCheckpointInfo>(checkpoint);
    // The hero respawns at the checkpoint body's position, flipped only when the info asks for it.
    hero->respawnAt(body->GetPosition(), info != nullptr && info->flip);
}

bool isMolecule(const item_sprite& item) {
    const LVItemInfo* info = infoOf<LVItemInfo>(item);
    return info != nullptr && info->once;
}

}  // namespace noxvale
