#pragma once

namespace gx::extension {
class GxControlButton;
}

namespace noxvale {

// An on-screen pad button shows whether its pad button is held: shown, never pressable as a control
// (disabled), highlighted while held. A disabled button keeps its disabled look whatever its
// highlight, so the held or the free look is put in its disabled slot.
void showPadButton(gx::extension::GxControlButton* button, bool held);

}  // namespace noxvale
