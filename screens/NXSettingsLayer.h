#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXSettingsLayerBase.h"

namespace noxvale {

// The settings screen: it shows its options panel or its about panel, as the action that opened it
// chose, gives the options panel its way home, and hands the keys to the innermost visible panel
// of that choice (a question or help over the options, the credits over the about panel). Up acts as
// left, down as right. It never holds the focus itself.
class NXSettingsLayer : public NXSettingsLayerBase, public NXKeyboardListener, public NXFocusButtonHandler {
public:
    // True shows the options panel, false the about panel; set before the screen enters.
    virtual bool getMode() { return mode_; }
    virtual void setMode(bool mode) { mode_ = mode; }

    void onKeyValidate(bool pressed) override;
    // The panel's Back, No or Ok is pressed whether enabled or not.
    void onKeyBack(bool pressed) override;
    void onKeyLeft(bool pressed) override;
    void onKeyRight(bool pressed) override;
    void onKeyDown(bool pressed) override { onKeyRight(pressed); }
    void onKeyUp(bool pressed) override { onKeyLeft(pressed); }

    gx::extension::GxControlButton* getDefaultFocusButton() override { return nullptr; }
    // The answer of the mode's panel.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool forward) override;

    void onEnterBefore() override;

private:
    // The innermost visible panel of the mode's and the button its back key presses; this screen, with
    // none, when the document lacks the panel.
    struct KeyTarget {
        NXNodeBase* panel;
        gx::extension::GxControlButton* back;
    };
    KeyTarget keyTarget();

    bool mode_ = false;
};

}  // namespace noxvale
