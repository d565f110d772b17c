#pragma once

#include <set>

namespace oruk::commons::notification::pad {

// Every directional and menu input of the game, whatever its source (keyboard, game controller,
// on-screen pad, the keypad's back key).
enum button : unsigned {
    left = 0,
    right = 1,
    jump = 2,
    back = 3,
    validate = 4,
    up = 5,
    down = 6,
    restart = 7,
    debug = 8,
};

// A receiver of pad events. Implementations add themselves to observers() when constructed and
// erase themselves when destroyed.
class observer {
public:
    virtual ~observer() = default;
    virtual void handle(button pressedButton, bool pressed) = 0;
};

// Ordered by pointer value, not by registration; the set does not own its entries.
using observer_set = std::set<observer*>;

// The process-wide registry, made on first use.
observer_set& observers();

// Tells the play context, when there is one, what is held, then hands the button to every observer
// of the set in the set's order. No observer may be added or removed while this runs.
void notify(observer_set& registry, button pressedButton, bool pressed);

}  // namespace oruk::commons::notification::pad
