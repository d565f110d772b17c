#pragma once

#include "game/Character.h"
#include "game/SpriteListener.h"
#include "levels/LVCustomInfo.h"

#include <functional>

class LevelLoader;

namespace oruk::sprites {

// A numbered checkpoint: touching it saves the stage's progress up to it, and the highest number
// ends the stage. It keeps no state: every touch tells the checkpoint observers again.
class checkpoint : public commons::sprite::listener<12, LVCheckpointInfo, character> {
public:
    static constexpr unsigned kStageMusic = 6;
    static constexpr int kLastEffect = 2;     // "/General/endword"
    static constexpr int kRespawnEffect = 3;  // "/General/respawn"

    // The editor's float id as a whole number: truncated, negative and NaN ids held to 0, huge ones
    // to the largest id.
    static unsigned convertedId(float id);
    // The highest checkpoint id of the loader's stage, 0 without checkpoints. A repeated id is
    // logged and its later copies are passed over.
    static unsigned lastCheckpointId(const LevelLoader* loader);
    // True for the checkpoints whose id is the referenced one; the id must outlive the filter.
    static std::function<bool(const checkpoint&)> FilterById(const unsigned& id);

    unsigned id() const;
    bool isFlipped() const;
    // Puts the hero, when there is one, back at this checkpoint.
    void placeCharacter(character* hero) const;

    void onCharacterBegin(b2Contact* contact, character* hero) override;

private:
    const LVCheckpointInfo* checkpointInfo() const;
};

}  // namespace oruk::sprites
