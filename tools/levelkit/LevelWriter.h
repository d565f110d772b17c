#pragma once

#include "tools/levelkit/SheetLayout.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gx {
class GxDictionary;
}

namespace levelkit {

// A level description is the level document itself in JSON, with the document's own keys
// ("ScenePreference", "NODES_INFO", "JOINTS_INFO", "PARALLAX_INFO", "WBInfo", "Gravity", ...), written
// with the value rules of PropertyListValues.h. The kit completes it:
// - the editor's "Author", "CreatedWith" "LevelEditor", a "SafeFrame" of 480 × 320, empty node, joint and parallax lists and
//   a gravity of (0, −10) where the description gives none;
// - every "LVSprite" node gets the texture keys a loader needs ("Position", "Scale" and
//   "TextureOffset" at their neutral values, drawable, opaque, untinted) and an empty "PhysicProperties";
// - a sprite naming a sprite of a catalogued sheet document ("STSceneName", "STSheetName",
//   "STSpriteName") gets that sprite's "Frame", "SpriteSize" and the sheet's "SheetImage"; a batch
//   naming a catalogued sheet ("STScene", "SheetName") gets its "SheetImage".
// Keys the description gives are kept. Throws std::invalid_argument when a sprite names a sheet or
// sprite missing from a catalogued document.
nlohmann::json completedLevelDescription(const nlohmann::json& description, const SheetCatalog& sheets);

// The document of the completed description; the result belongs to the caller.
gx::GxDictionary* newLevelDocument(const nlohmann::json& description, const SheetCatalog& sheets);

bool writeLevelDocument(const nlohmann::json& description, const SheetCatalog& sheets, const std::string& path,
                        std::string* error);

}  // namespace levelkit
