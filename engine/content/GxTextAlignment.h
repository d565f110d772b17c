#pragma once

#include <cstdint>

namespace gx {

// Alignment codes of labels and text rendering.
enum GxTextAlignment : std::int32_t {
    kGxTextAlignmentLeft = 0,
    kGxTextAlignmentCenter = 1,
    kGxTextAlignmentRight = 2,
};

enum GxVerticalTextAlignment : std::int32_t {
    kGxVerticalTextAlignmentTop = 0,
    kGxVerticalTextAlignmentCenter = 1,
    kGxVerticalTextAlignmentBottom = 2,
};

}  // namespace gx
