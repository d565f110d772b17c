#pragma once

#include "tools/artkit/SheetPlan.h"

#include <nlohmann/json.hpp>

#include <string>

namespace artkit {

// The sprite-frame list of a sheet at a scale, in the list form whose frames give "frame", "offset",
// "rotated" and "sourceSize" in pixels of the sheet image (format 2).
nlohmann::json frameList(const SheetPlan& plan, int scale, const std::string& imageName);

// Writes a frame list through the engine's property-list writer. Throws ArtError when it cannot.
void writeFrameList(const nlohmann::json& list, const std::string& path);

}  // namespace artkit
