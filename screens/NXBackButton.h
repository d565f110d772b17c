#pragma once

#include "engine/ui/GxControlButton.h"
#include "screens/NXNodeBase.h"

namespace noxvale {

// A key press on a screen without focus: the button, while enabled, is pressed as by a touch.
inline void pressIfEnabled(gx::extension::GxControlButton* button) {
    if (button != nullptr && button->isEnabled()) {
        button->sendActionsForControlEvents(NXNodeBase::kPressControlEvent);
    }
}

}  // namespace noxvale
