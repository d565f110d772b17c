#pragma once

#include "game/NXEventListeners.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXWelcomeLayerBase.h"

namespace noxvale {

// The title screen: Play (the stages of the first world), About and Options (the settings screen
// with either panel), and the back key's question before quitting. While the question shows, it
// takes the keys and the focus.
class NXWelcomeLayer : public NXWelcomeLayerBase, public NXKeyboardListener, public NXFocusButtonHandler {
public:
    void onEnterBefore() override;

    gx::GxAction* createPressButtonAboutAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptionsAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonPlayAction(unsigned int controlEvent) override;

    void onKeyValidate(bool pressed) override;
    // Shows the quit question, or hides it when it shows.
    void onKeyBack(bool pressed) override;
    void onKeyLeft(bool pressed) override;
    void onKeyRight(bool pressed) override;
    // Asks whether to quit, with the end of the program as the answer Yes.
    void showExitConfirm();

    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonPlay(); }
    // Play, About, Options and round again; the question's own answer while it shows.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

private:
    bool isConfirmShown();
    // The question while it shows, else this screen.
    NXNodeBase& keyTarget();
};

}  // namespace noxvale
