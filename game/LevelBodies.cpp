#include "game/LevelBodies.h"

#include "engine/core/GxObject.h"
#include "levels/LVSprite.h"

#include <box2d/b2_body.h>

namespace oruk {

LVSprite* levelSpriteOfBody(b2Body* body) {
    if (body == nullptr) {
        return nullptr;
    }
    // Sprites, beziers and boundary nodes all store themselves, each an engine object first; only
    // the run-time type tells a sprite from the others.
    auto* owner = reinterpret_cast<gx::GxObject*>(body->GetUserData().pointer);
    return dynamic_cast<LVSprite*>(owner);
}

}  // namespace oruk
