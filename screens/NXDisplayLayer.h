#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXDisplayLayerBase.h"
#include "screens/NXFocusButtonHandler.h"

namespace noxvale {

// The choice of the artwork's resolution class, shown when no device model tells it: low, medium
// or high, then the story. The class chosen holds for every scene built afterwards.
class NXDisplayLayer : public NXDisplayLayerBase, public NXKeyboardListener, public NXFocusButtonHandler {
public:
    static constexpr int kLowResolution = 1;
    static constexpr int kMediumResolution = 2;
    static constexpr int kHighResolution = 3;

    void onEnterBefore() override;

    gx::GxAction* createPressButtonHQAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonLQAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonMQAction(unsigned int controlEvent) override;

    void onKeyValidate(bool pressed) override;
    // Up goes toward higher quality, down toward lower.
    void onKeyUp(bool pressed) override;
    void onKeyDown(bool pressed) override;

    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonMQ(); }
    // Low, medium, high and round again.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

private:
    // Sets the class at once; the story follows the click.
    gx::GxAction* chooseResolution(int resolution);
};

}  // namespace noxvale
