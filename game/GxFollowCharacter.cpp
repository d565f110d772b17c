/*
 * Builds the view's follow action around a camera sprite made for the hero rather than around the
 * hero; if either the camera or the follow init fails, the result is null.
 */
#include "game/GxFollowCharacter.h"

#include "game/GxFollowCharacterCamera.h"

GxFollowCharacter* GxFollowCharacter::create(GameSpriteBase* hero, const gx::GxRect& boundary) {
    GxFollowCharacterCamera* camera = GxFollowCharacterCamera::create(hero);
    if (camera == nullptr) {
        return nullptr;
    }
    auto* follow = new GxFollowCharacter();
    if (!follow->initWithTarget(camera, boundary)) {
        delete follow;
        return nullptr;
    }
    follow->autorelease();
    return follow;
}
