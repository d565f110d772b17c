#pragma once

#include <cstdint>

namespace gx {

// A colour or opacity value computed from an action's progress, as a byte. An overshooting ease can
// push the value outside 0–255; it is held at the nearest end instead of wrapping around.
inline uint8_t colorByteFromProgress(float value) {
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 255.0f) {
        return 255;
    }
    return static_cast<uint8_t>(value);
}

// Where a channel stands at a progress between its start and end values.
inline uint8_t interpolateColorByte(uint8_t from, uint8_t to, float progress) {
    const int difference = static_cast<int>(to) - static_cast<int>(from);
    return colorByteFromProgress(static_cast<float>(from) + static_cast<float>(difference) * progress);
}

}  // namespace gx
