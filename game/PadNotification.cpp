/*
 * Keeps the process-wide registry of pad observers and sends each button change to the play
 * context first, which records held directions, then to every registered observer.
 */
#include "game/PadNotification.h"

#include "game/Application.h"

namespace oruk::commons::notification::pad {

observer_set& observers() {
    static observer_set registry;
    return registry;
}

void notify(observer_set& registry, button pressedButton, bool pressed) {
    if (context* play = application::sharedContext()) {
        play->padButtonChanged(pressedButton, pressed);
    }
    for (observer* receiver : registry) {
        receiver->handle(pressedButton, pressed);
    }
}

}  // namespace oruk::commons::notification::pad
