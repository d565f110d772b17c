#include "screens/NXIconNode.h"

#include <cstdint>

#include "engine/core/GxDictionary.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"

namespace noxvale {

namespace {

// A disabled button keeps its disabled look whatever its highlight, so the badge's look goes into
// the disabled slot: the highlighted background when earned, the normal one when not.
void showStateLook(gx::extension::GxControlButton& button, bool earned) {
    gx::GxDictionary* backgrounds = button.getBackgroundSpriteDispatchTable();
    gx::extension::GxScale9Sprite* look = button.getBackgroundSpriteForState(
        earned ? gx::extension::GxControlStateHighlighted : gx::extension::GxControlStateNormal);
    if (backgrounds == nullptr || look == nullptr) {
        return;
    }
    backgrounds->setObject(look, static_cast<std::intptr_t>(gx::extension::GxControlStateDisabled));
    button.needsLayout();
}

}  // namespace

void NXIconNode::setState(bool state) {
    state_ = state;
    gx::extension::GxControlButton* button = getButton();
    if (button == nullptr) {
        return;
    }
    button->setEnabled(false);
    button->setHighlighted(state);
    showStateLook(*button, state);
}

}  // namespace noxvale
