#pragma once

#include "engine/core/GxTypes.h"

namespace gx {

struct gxVertex3F {
    float x;
    float y;
    float z;
};

struct gxTex2F {
    float u;
    float v;
};

// One vertex as GL reads it from memory: position, normalised byte colour, texture coordinates.
struct gxV3F_C4B_T2F {
    gxVertex3F vertices;
    gxColor4B colors;
    gxTex2F texCoords;
};

// A textured rectangle: top-left, bottom-left, top-right, bottom-right.
struct gxV3F_C4B_T2F_Quad {
    gxV3F_C4B_T2F tl;
    gxV3F_C4B_T2F bl;
    gxV3F_C4B_T2F tr;
    gxV3F_C4B_T2F br;
};

static_assert(sizeof(gxV3F_C4B_T2F) == 24, "vertex stride handed to GL");
static_assert(sizeof(gxV3F_C4B_T2F_Quad) == 96, "quad size handed to GL");

}  // namespace gx
