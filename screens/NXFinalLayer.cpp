/*
 * Behaviour of the final screen: it plays the final music before it enters, Back leads to the
 * welcome scene, and both the validate and back keys press Back.
 */
#include "screens/NXFinalLayer.h"

#include "screens/NXActions.h"
#include "screens/NXBackButton.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

void NXFinalLayer::onEnterBefore() {
    playScreenMusic(*this, NXScreenMusic::final);
}

gx::GxAction* NXFinalLayer::createPressButtonBackAction(unsigned int) {
    return NXActions::createShowWelcomeSceneAction();
}

// Only the key's press acts; its release is ignored.
void NXFinalLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

void NXFinalLayer::onKeyBack(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

}  // namespace noxvale
