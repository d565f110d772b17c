#pragma once

#include "game/GameSpriteBase.h"

// A game sprite tied to its custom sprite tag and the custom info class its level objects carry.
template <int N, typename Info>
class GameSprite : public GameSpriteBase {
public:
    static constexpr int kTag = N;

    // The sprite's custom info as Info; null when it has none or one of another class.
    Info* info() {
        if (info_ == nullptr) {
            info_ = dynamic_cast<Info*>(customClassInfo());
        }
        return info_;
    }

private:
    Info* info_ = nullptr;
};
