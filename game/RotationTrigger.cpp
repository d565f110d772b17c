#include "game/RotationTrigger.h"

#include "engine/core/GxLog.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace oruk::sprites {

void rotation::onCharacterBegin(b2Contact*, character*) {
    GameSpriteBase* target = info() != nullptr ? spriteWithUniqueName(info()->targetName) : nullptr;
    if (target == nullptr || target->getBody() == nullptr) {
        return;
    }
    // Box2D takes the speed as given: one that is not a number would leave the target nowhere.
    if (!std::isfinite(info()->angularVelocity)) {
        gx::GxLog("rotation \"%s\": the angular velocity %g is not a number; the target keeps its own",
                  uniqueName().c_str(), info()->angularVelocity);
        return;
    }
    target->getBody()->SetAngularVelocity(info()->angularVelocity);
}

}  // namespace oruk::sprites
