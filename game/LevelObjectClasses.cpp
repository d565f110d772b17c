/*
 * Builds the tag-to-creator table of the level objects and installs it in the custom sprite
 * registry, after a default class for sprites whose tag is not registered.
 */
#include "game/LevelObjectClasses.h"

#include "game/AnimateZone.h"
#include "game/CameraZone.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/Item.h"
#include "game/Passthru.h"
#include "game/PathTrigger.h"
#include "game/Piston.h"
#include "game/PushBlock.h"
#include "game/RotationTrigger.h"
#include "game/SoundZone.h"
#include "game/StateZone.h"
#include "levels/LVAbstractClass.h"

namespace oruk::sprites {

namespace {

template <typename Sprite>
TaggedCreators tagged() {
    // Each entry pairs the class's own tag with its plain and batch creators.
    return {Sprite::kTag, creatorsOf<Sprite>()};
}

}  // namespace

std::vector<TaggedCreators> levelObjectCreators() {
    return {tagged<character>(), tagged<passthru>(), tagged<enemy>(),   tagged<path>(),
            tagged<rotation>(),  tagged<sound>(),    tagged<animate>(), tagged<checkpoint>(),
            tagged<camera>(),    tagged<state>(),    tagged<item>(),    tagged<piston>(),
            tagged<push>()};
}

void registerLevelObjectClasses(LVCustomSpriteMgr* registry) {
    // The default class accepts any info, so sprites of unregistered tags still become game
    // sprites.
    const LVCustomSpriteCreators defaults = creatorsOf<GameSprite<0, LVAbstractClass>>();
    registry->setDefaultCustomSpriteClass(defaults.creator, defaults.batchCreator);
    // The default is set first, then each class is registered under its tag in list order.
    for (const TaggedCreators& entry : levelObjectCreators()) {
        registry->registerCustomSpriteClassForTag(entry.second.creator, entry.second.batchCreator, entry.first);
    }
}

}  // namespace oruk::sprites
