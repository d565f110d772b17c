#pragma once

#include "game/GameSprite.h"
#include "levels/LVCustomInfo.h"

#include <map>
#include <string>

namespace oruk::sprites {

// A panel sprite with the stage's translated notice text wrapped inside it, drawn above the panel.
class notice : public GameSprite<7, LVNoticeInfo> {
public:
    // The part of the panel's scaled size that the text may fill.
    static constexpr float kTextAreaFraction = 0.8f;

    // Alignment names and the label's codes.
    static const std::map<std::string, int>& verticalAlignments();
    static const std::map<std::string, int>& horizontalAlignments();

    // Builds the text panel; a notice carries no particle system.
    void postInit() override;
};

}  // namespace oruk::sprites
