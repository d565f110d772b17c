#pragma once

#include "engine/scene/GxFollow.h"

class GameSpriteBase;

// The view's follow action: it follows a camera sprite built around the hero rather than the hero.
class GxFollowCharacter : public gx::GxFollow {
public:
    // Null when no camera can be made: no hero, or a stage without a parallax node.
    static GxFollowCharacter* create(GameSpriteBase* hero, const gx::GxRect& boundary);
};
