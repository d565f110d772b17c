/*
 * Plays the story music on entering and sends both validate and back to the focused button, whose
 * press returns to the welcome screen.
 */
#include "screens/NXStoryLayer.h"

#include "screens/NXActions.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

void NXStoryLayer::onEnterBefore() {
    playScreenMusic(*this, NXScreenMusic::story);
}

gx::GxAction* NXStoryLayer::createPressButtonAction(unsigned int) {
    return NXActions::createShowWelcomeSceneAction();
}

void NXStoryLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressFocusButton();
    }
}

void NXStoryLayer::onKeyBack(bool pressed) {
    if (pressed) {
        pressFocusButton();
    }
}

}  // namespace noxvale
