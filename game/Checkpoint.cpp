/*
 * Reads a checkpoint's id and flip from its level record, finds the stage's highest id, and on the
 * hero's touch plays the stage music and an effect, saves progress and notifies every checkpoint
 * observer of the shared context. lastCheckpointId rescans the loader's tagged sprites on every
 * touch, so whether a checkpoint is last is worked out afresh each time instead of being stored.
 */
#include "game/Checkpoint.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "game/Application.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "levels/LevelLoader.h"

#include <cmath>
#include <limits>
#include <set>

namespace oruk::sprites {

unsigned checkpoint::convertedId(float id) {
    // The negated comparison also catches NaN, which compares false with everything.
    if (!(id > 0.0f)) {
        return 0;
    }
    // Checked before the cast, since converting a float beyond the range of unsigned is undefined
    // behaviour; an id of 3.9 becomes 3.
    if (id >= static_cast<float>(std::numeric_limits<unsigned>::max())) {
        return std::numeric_limits<unsigned>::max();
    }
    return static_cast<unsigned>(std::trunc(id));
}

unsigned checkpoint::lastCheckpointId(const LevelLoader* loader) {
    if (loader == nullptr) {
        return 0;
    }
    gx::GxArray* sprites = loader->spritesWithTag(kTag);
    if (sprites == nullptr) {
        return 0;
    }
    unsigned last = 0;
    // seen keeps the first sprite of each id; only ids met for the first time take part in the
    // maximum.
    std::set<unsigned> seen;
    for (gx::GxObject* element : *sprites) {
        const auto* point = dynamic_cast<const checkpoint*>(element);
        // Sprites with the tag that are not checkpoints are skipped.
        if (point == nullptr) {
            continue;
        }
        const unsigned id = point->id();
        if (!seen.insert(id).second) {
            gx::GxLog("checkpoint: id %u repeats in the stage (\"%s\"); the first one counts", id,
                      point->uniqueName().c_str());
            continue;
        }
        last = std::max(last, id);
    }
    return last;
}

std::function<bool(const checkpoint&)> checkpoint::FilterById(const unsigned& id) {
    // The id is captured by reference, so the filter compares against the variable's value at the
    // time it is called.
    return [&id](const checkpoint& point) { return point.id() == id; };
}

const LVCheckpointInfo* checkpoint::checkpointInfo() const {
    return dynamic_cast<const LVCheckpointInfo*>(customClassInfo());
}

unsigned checkpoint::id() const {
    const LVCheckpointInfo* record = checkpointInfo();
    // A checkpoint without a record reads as id 0.
    return record != nullptr ? convertedId(record->id) : 0;
}

bool checkpoint::isFlipped() const {
    const LVCheckpointInfo* record = checkpointInfo();
    return record != nullptr && record->flip;
}

void checkpoint::placeCharacter(character* hero) const {
    if (hero == nullptr || getBody() == nullptr) {
        return;
    }
    hero->respawnAt(getBody()->GetPosition(), isFlipped());
}

void checkpoint::onCharacterBegin(b2Contact*, character*) {
    noxvale::NXAudioNode* audio = getAudioNode();
    if (audio != nullptr) {
        audio->playBackgroundMusic(kStageMusic);
    }
    const unsigned reached = id();
    // Any checkpoint whose id equals the stage's highest counts as last, a repeated copy included.
    const bool last = reached == lastCheckpointId(parentLoader());
    if (audio != nullptr) {
        audio->playEvent(last ? kLastEffect : kRespawnEffect, {});
    }
    // Saved before the observers are told, so they learn whether this touch saved new progress.
    const bool newlySaved = user::sharedUser().saveCheckpoint(reached);
    if (context* play = application::sharedContext()) {
        checkpoint_notification::notifyAll(play->checkpointObservers, reached, last, newlySaved);
    }
}

}  // namespace oruk::sprites
