#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxTypes.h"

#include <string>

namespace gx {

struct gxFontShadow {
    bool shadowEnabled = false;
    GxSize shadowOffset;
    float shadowBlur = 0.0f;
    float shadowOpacity = 0.0f;
};

struct gxFontStroke {
    bool strokeEnabled = false;
    gxColor3B strokeColor = {0, 0, 0};
    float strokeSize = 0.0f;
};

// What a text texture is rendered from. Alignments: horizontal 0 left, 1 centre, 2 right; vertical
// 0 top, 1 centre, 2 bottom. A dimension of 0 leaves that side unconstrained.
struct gxFontDefinition {
    std::string fontName;
    int fontSize = 0;
    int alignment = 0;
    int vertAlignment = 0;
    GxSize dimensions;
    gxColor3B fontFillColor = {255, 255, 255};
    gxFontShadow shadow;
    gxFontStroke stroke;
};

}  // namespace gx
