#pragma once

#include "screens/NXClosingLayer.h"

namespace noxvale {

// The closing words after the last world, under the final music.
class NXFinalLayer : public NXClosingLayer {
public:
    NXFinalLayer() : NXClosingLayer(NXScreenMusic::final, "labelFinal") {}

    NXLabelTTF* getLabelFinal() { return getText(); }
};

}  // namespace noxvale
