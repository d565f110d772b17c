#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXCreditsLayerBase.h"

namespace noxvale {

// The credits after the game's last stage, under the end music, with Back to the welcome screen.
// No button here takes the focus.
class NXCreditsLayer : public NXCreditsLayerBase, public NXKeyboardListener {
public:
    void onEnterBefore() override;
    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;

    // Validate and back both press Back while it is enabled.
    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool pressed) override;
};

}  // namespace noxvale
