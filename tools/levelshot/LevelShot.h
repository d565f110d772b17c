#pragma once

#include "engine/core/GxGeometry.h"

#include <string>

namespace levelshot {

// Builds the level document in a headless window of the given size in points, with a world, its gravity
// and boundaries, draws one frame and writes the picture to pngPath. Images the level names are looked
// up beside the document too, and in the "sd" folder beside it (a bundle's 1x art). False, with the
// reason in error, when the level or the picture fails.
bool drawLevel(const std::string& levelPath, const gx::GxSize& windowSize, const std::string& pngPath,
               std::string* error);

}  // namespace levelshot
