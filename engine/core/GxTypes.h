#pragma once

#include <cstdint>

namespace gx {

// Colour with 8-bit channels, as nodes and labels store it.
struct gxColor3B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

struct gxColor4B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

// Colour with float channels in [0, 1], as shaders take it.
struct gxColor4F {
    float r;
    float g;
    float b;
    float a;
};

// Source and destination GL blend factors.
struct gxBlendFunc {
    uint32_t src;
    uint32_t dst;
};

}  // namespace gx
