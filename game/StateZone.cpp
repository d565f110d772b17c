/*
 * Makes the zone's record the hero's state on entry, after comparing it with the hero's current
 * record to decide on the sound.
 */
#include "game/StateZone.h"

namespace oruk::sprites {

void state::onCharacterEnter(b2Contact*, character* hero) {
    LVCharacterStateInfo* record = info();
    if (record == nullptr) {
        return;
    }
    if (!record->sound.empty()) {
        const LVCharacterStateInfo* current = hero->stateInfo();
        // Only the signs count: gravity scales 1 and 2 give no flip, while 1 and -1 do.
        const bool flips = (current->gravityScale < 0.0f) != (record->gravityScale < 0.0f);
        noxvale::NXAudioNode* audio = getAudioNode();
        if ((flips || current->jetPacked != record->jetPacked) && audio != nullptr) {
            audio->startEvent(record->sound);
        }
    }
    hero->setStateInfo(record);
}

}  // namespace oruk::sprites
