/*
 * Handles the resolution choice. Each of the three buttons stores its class in the application
 * context, lights the matching button and returns the action that shows the story. The keys move
 * the focus around low, medium and high and press the focused button.
 */
#include "screens/NXDisplayLayer.h"

#include "engine/ui/GxControlButton.h"
#include "game/NXApplicationContext.h"
#include "screens/NXActions.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXScreenMusic.h"

#include <utility>

namespace noxvale {

void NXDisplayLayer::onEnterBefore() {
    // No music plays on this screen.
    playScreenMusic(*this, NXScreenMusic::none);
}

gx::GxAction* NXDisplayLayer::createPressButtonHQAction(unsigned int) {
    return chooseResolution(kHighResolution);
}

gx::GxAction* NXDisplayLayer::createPressButtonLQAction(unsigned int) {
    return chooseResolution(kLowResolution);
}

gx::GxAction* NXDisplayLayer::createPressButtonMQAction(unsigned int) {
    return chooseResolution(kMediumResolution);
}

gx::GxAction* NXDisplayLayer::chooseResolution(int resolution) {
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    if (context != nullptr) {
        context->setResolution(resolution);
        // The chosen class shows lit, whichever button holds the focus.
        const std::pair<gx::extension::GxControlButton*, int> buttons[] = {
            {getButtonLQ(), kLowResolution}, {getButtonMQ(), kMediumResolution}, {getButtonHQ(), kHighResolution}};
        for (const auto& [button, buttonResolution] : buttons) {
            if (button != nullptr) {
                // The lit button follows the class the context reports after setting, not the one
                // asked for. Example: choosing 2 lights MQ and darkens LQ and HQ.
                button->setHighlighted(context->getResolution() == buttonResolution);
            }
        }
    }
    // The story follows even without a context, and then no class is stored.
    return NXActions::createShowStorySceneAction();
}

void NXDisplayLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressFocusButton();
    }
}

void NXDisplayLayer::onKeyUp(bool pressed) {
    if (pressed) {
        // Up moves forward in the LQ, MQ, HQ cycle, toward higher quality.
        moveFocus(true);
    }
}

void NXDisplayLayer::onKeyDown(bool pressed) {
    if (pressed) {
        moveFocus(false);
    }
}

gx::extension::GxControlButton* NXDisplayLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                   bool forward) {
    return nextInFocusCycle({getButtonLQ(), getButtonMQ(), getButtonHQ()}, current, forward);
}

}  // namespace noxvale
