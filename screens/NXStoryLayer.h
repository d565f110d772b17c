#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXStoryLayerBase.h"

namespace noxvale {

// The game's story in text blocks under the story music, and one button on to the welcome screen.
// Whatever order and timing the texts appear in is the document's own animation.
class NXStoryLayer : public NXStoryLayerBase, public NXKeyboardListener, public NXFocusButtonHandler {
public:
    void onEnterBefore() override;
    gx::GxAction* createPressButtonAction(unsigned int controlEvent) override;

    // Validate and back both press the button.
    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool pressed) override;

    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButton(); }
    // The focus never moves.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool) override {
        return current;
    }
};

}  // namespace noxvale
