#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXWalkControllerNodeBase.h"

namespace noxvale {

// The walk indicator of the on-screen pad: its left and right buttons light up while their pad
// buttons are held, whatever holds them (a touch, a key, a game controller).
class NXWalkControllerNode : public NXWalkControllerNodeBase, public NXKeyboardListener {
public:
    void onEnterBefore() override;
    // The buttons are never pressable: no press reaches these.
    gx::GxAction* createPressButtonLeftAction(unsigned int) override { return nullptr; }
    gx::GxAction* createPressButtonRightAction(unsigned int) override { return nullptr; }

    void onKeyLeft(bool pressed) override;
    void onKeyRight(bool pressed) override;
};

}  // namespace noxvale
