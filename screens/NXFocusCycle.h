#pragma once

#include <initializer_list>

namespace gx::extension {
class GxControlButton;
}

namespace noxvale {

// The button after `current` in a screen's fixed focus cycle, forward or backward, wrapping round;
// `current` itself when it is not in the cycle.
inline gx::extension::GxControlButton* nextInFocusCycle(std::initializer_list<gx::extension::GxControlButton*> cycle,
                                                        gx::extension::GxControlButton* current, bool forward) {
    const auto* const begin = cycle.begin();
    const auto count = static_cast<long>(cycle.size());
    for (long index = 0; index < count; ++index) {
        if (begin[index] == current && current != nullptr) {
            return begin[(index + (forward ? 1 : count - 1)) % count];
        }
    }
    return current;
}

}  // namespace noxvale
