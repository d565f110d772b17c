#pragma once

#include "tools/levelkit/BundleCatalog.h"

#include <nlohmann/json.hpp>

#include <string>

namespace levelkit {

// The first name of a stage's level description that would leave a hole in the built stage, as one
// line; empty when there is none. What a stage names must be in the bundle: the sheet document,
// sheet and sprite of every sheet sprite and batch, every image, every animation (a sprite's own, an
// animation trigger's and a piston's on their target, an item's end animation in its document). What it
// names of itself must be in the stage: the hero "Acharacter", the sprites that joints join (and the
// earlier joints a gear joint couples), that parallax layers move and that triggers aim at, and the
// beziers that sprites move along.
std::string stageProblem(const nlohmann::json& level, const BundleCatalog& bundle);

}  // namespace levelkit
