#pragma once

#include "game/NXEventListeners.h"
#include "game/PadNotification.h"
#include "screens/NXControllerNodeBase.h"

#include <map>

namespace noxvale {

// The on-screen pad: touches on its jump button and on its walk indicator's left and right buttons
// become presses and releases of the jump, left and right pad buttons, as keys and game controllers
// give them. A button appears once touched or pressed and lights up while its pad button is held.
// The pad stays hidden while a game controller is connected; hidden (also behind the pause and
// finish panels), it takes no new touch, so a tap meant for a panel presses nothing.
class NXControllerNode : public NXControllerNodeBase, public NXKeyboardListener {
public:
    using PadButton = oruk::commons::notification::pad::button;
    // What a touch holds when it lies on no button.
    static constexpr unsigned kNoPadButton = 9;

    // Shows the pad (unless a game controller is connected) and maps its buttons, all hidden; a finger
    // already down on one of them (held through a death, a restart or the loading screen) presses it.
    void onEnterBefore() override;
    // Lets go of what the touches hold: a finger lifted while no pad is there would never let go.
    void onExit() override;
    // The back key is the level screen's: a panel registered for it too would hand one key press
    // to the pad more than once.
    void onEnterTransitionDidFinish() override;
    // A request to show is a request to hide while a game controller is connected.
    void setVisible(bool visible) override;
    gx::GxAction* createPressButtonJumpAction(unsigned int) override { return nullptr; }

    void gxTouchesBegan(gx::GxSet* touches, void* event) override;
    void gxTouchesMoved(gx::GxSet* touches, void* event) override;
    void gxTouchesEnded(gx::GxSet* touches, void* event) override;
    void gxTouchesCancelled(gx::GxSet* touches, void* event) override;

    void onKeyJump(bool pressed) override;

    // The pad button a touch holds now; kNoPadButton when none.
    unsigned heldBy(int touchId) const;

private:
    // Touches may begin and move: no game controller is connected and the pad shows.
    bool takesTouches();
    // The touch goes to the button it lies on: the old pad button is released, the new one pressed.
    void followTouch(gx::GxTouch* touch, bool began);
    // The touch lets go of what it holds.
    void endTouch(gx::GxTouch* touch);

    std::map<gx::extension::GxControlButton*, unsigned> buttonMap_;
    std::map<int, unsigned> touchMap_;
};

}  // namespace noxvale
