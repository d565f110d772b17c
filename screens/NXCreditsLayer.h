#pragma once

#include "screens/NXClosingLayer.h"

namespace noxvale {

// The credits after the game's last stage, under the end music.
class NXCreditsLayer : public NXClosingLayer {
public:
    NXCreditsLayer() : NXClosingLayer(NXScreenMusic::end, "labelCredits") {}

    NXLabelTTF* getLabelCredits() { return getText(); }
};

}  // namespace noxvale
