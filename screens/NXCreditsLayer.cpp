/*
 * Plays the end music on entry. A press of Back, or the validate or back key while Back is
 * enabled, leads to the welcome scene.
 */
#include "screens/NXCreditsLayer.h"

#include "screens/NXActions.h"
#include "screens/NXBackButton.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

void NXCreditsLayer::onEnterBefore() {
    playScreenMusic(*this, NXScreenMusic::end);
}

gx::GxAction* NXCreditsLayer::createPressButtonBackAction(unsigned int) {
    return NXActions::createShowWelcomeSceneAction();
}

void NXCreditsLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

void NXCreditsLayer::onKeyBack(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

}  // namespace noxvale
