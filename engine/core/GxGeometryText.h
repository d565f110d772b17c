#pragma once

#include "engine/core/GxGeometry.h"

#include <string>
#include <vector>

namespace gx {

// Splits "{a,b}" into its two pieces; false (and an empty list) for anything else.
bool splitWithForm(const char* text, std::vector<std::string>& pieces);
// "{x,y}"; the zero value for null or malformed text.
GxPoint GxPointFromString(const char* text);
// "{w,h}"; the zero value for null or malformed text.
GxSize GxSizeFromString(const char* text);
// "{{x,y},{w,h}}"; the zero value for null or malformed text.
GxRect GxRectFromString(const char* text);

}  // namespace gx
