/*
 * Starts the zone's sound event on entry and stops it on leaving, through the audio node the
 * sprite finds for its scene. armed_ drops at every entry, so a firstTimeOnly zone starts its
 * event only once.
 */
#include "game/SoundZone.h"

#include "engine/core/GxLog.h"

namespace oruk::sprites {

void sound::postInit() {
    GameSpriteBase::postInit();
    if (info() != nullptr && info()->background) {
        gx::GxLog("sound zone \"%s\": \"background\" is not for zones; ignored", uniqueName().c_str());
    }
}

void sound::onCharacterEnter(b2Contact*, character*) {
    const LVSoundInfo* record = info();
    noxvale::NXAudioNode* audio = getAudioNode();
    if (record != nullptr && audio != nullptr && (armed_ || !record->firstTimeOnly)) {
        // eventId_ keeps only the latest started event, which is the one a leave stops.
        eventId_ = audio->startEvent(record->file);
    }
    armed_ = false;
}

void sound::onCharacterLeave(b2Contact*) {
    const LVSoundInfo* record = info();
    noxvale::NXAudioNode* audio = getAudioNode();
    if (record != nullptr && audio != nullptr && record->stopWhenLeaving) {
        audio->stopEvent(eventId_);
    }
}

}  // namespace oruk::sprites
