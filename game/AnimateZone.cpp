/*
 * Plays an animation from the zone's record when the hero enters and stops it when he leaves. The
 * record's target name picks the sprite: the zone itself, or another sprite found by unique name.
 * armed_ makes a firstTimeOnly record fire only once.
 */
#include "game/AnimateZone.h"

namespace oruk::sprites {

GameSpriteBase* animate::target() {
    const LVAnimateInfo* record = info();
    if (record == nullptr) {
        return nullptr;
    }
    // An empty target name means the zone animates itself. Otherwise the lookup by unique name may
    // return null, and callers then skip the animation.
    return record->targetName.empty() ? this : spriteWithUniqueName(record->targetName);
}

void animate::onCharacterEnter(b2Contact*, character*) {
    const LVAnimateInfo* record = info();
    if (record != nullptr && (armed_ || !record->firstTimeOnly)) {
        if (GameSpriteBase* animated = target()) {
            animated->updateAnimation(record->name.c_str(), nullptr);
        }
        noxvale::NXAudioNode* audio = getAudioNode();
        if (!record->file.empty() && audio != nullptr) {
            audio->startEvent(record->file);
        }
    }
    // This is cleared on every entry, whether or not anything played, so under firstTimeOnly only
    // the very first entry can fire.
    armed_ = false;
}

void animate::onCharacterLeave(b2Contact*) {
    const LVAnimateInfo* record = info();
    if (record == nullptr || !record->stopWhenLeaving) {
        return;
    }
    if (GameSpriteBase* animated = target()) {
        animated->updateAnimation(nullptr, nullptr);
    }
}

}  // namespace oruk::sprites
