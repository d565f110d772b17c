/*
 * Shows an on-screen pad button's held state; a null button is ignored.
 */
#include "screens/NXPadButton.h"

#include "engine/core/GxDictionary.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxScale9Sprite.h"

#include <cstdint>

namespace noxvale {

void showPadButton(gx::extension::GxControlButton* button, bool held) {
    if (button == nullptr) {
        return;
    }
    button->setVisible(true);
    button->setEnabled(false);
    button->setHighlighted(held);
    gx::GxDictionary* looks = button->getBackgroundSpriteDispatchTable();
    gx::extension::GxScale9Sprite* look = button->getBackgroundSpriteForState(
        held ? gx::extension::GxControlStateHighlighted : gx::extension::GxControlStateNormal);
    if (looks != nullptr && look != nullptr) {
        // The table is keyed by the control state as an integer. Overwriting the disabled entry
        // and asking for layout makes the next draw use it; for example, held true puts the
        // highlighted sprite there. If the table or the sprite is missing, the old disabled look
        // stays.
        looks->setObject(look, static_cast<std::intptr_t>(gx::extension::GxControlStateDisabled));
        button->needsLayout();
    }
}

}  // namespace noxvale
