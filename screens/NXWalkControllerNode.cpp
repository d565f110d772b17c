/*
 * Keeps the pad's walk buttons disabled from entry and passes each left or right key change, both
 * press and release, to showPadButton.
 */
#include "screens/NXWalkControllerNode.h"

#include "engine/ui/GxControlButton.h"
#include "screens/NXPadButton.h"

namespace noxvale {

void NXWalkControllerNode::onEnterBefore() {
    for (gx::extension::GxControlButton* button : {getButtonLeft(), getButtonRight()}) {
        if (button != nullptr) {
            button->setEnabled(false);
        }
    }
}

void NXWalkControllerNode::onKeyLeft(bool pressed) {
    showPadButton(getButtonLeft(), pressed);
}

void NXWalkControllerNode::onKeyRight(bool pressed) {
    showPadButton(getButtonRight(), pressed);
}

}  // namespace noxvale
