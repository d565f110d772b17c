#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXFinalLayerBase.h"

namespace noxvale {

// The closing words after the last world, under the final music, with Back to the welcome screen.
// No button here takes the focus.
class NXFinalLayer : public NXFinalLayerBase, public NXKeyboardListener {
public:
    void onEnterBefore() override;
    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;

    // Validate and back both press Back while it is enabled.
    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool pressed) override;
};

}  // namespace noxvale
