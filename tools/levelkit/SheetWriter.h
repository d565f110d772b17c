#pragma once

#include "tools/levelkit/SheetLayout.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gx {
class GxDictionary;
}

namespace levelkit {

// The sheet document of a description (see SheetLayout.h for sheets and sprites). Animations:
//   {"name": "run", "sheet": "hero", "delay": 0.1, "loop": true, "repetitions": 1,
//    "restoreOriginalFrame": false,
//    "frames": [{"sprite": "idle", "delay": 1, "offset": [0, 0], "notifications": {...}}]}
// Each sprite's information carries its "TextureProperties" (frame in the sheet image, size, zero
// offset, not rotated, then the sprite's own "texture" keys) and its "physics" as "PhysicProperties".
// The result belongs to the caller. Throws std::invalid_argument for a malformed description.
gx::GxDictionary* newSheetDocument(const nlohmann::json& description, const std::vector<PackedSheet>& sheets);

// Writes the document as directory/ + the description's "document" name, and each sheet's image
// beside it.
bool writeSheetDocument(const nlohmann::json& description, const std::string& directory, std::string* error);

// Writes the document of sheets laid out by the caller (their "sheets" in the description are not
// read) to documentPath.
bool writeSheetDocument(const nlohmann::json& description, const std::vector<PackedSheet>& sheets,
                        const std::string& documentPath, std::string* error);

// Writes the sheet's image at the scale (PackedSheet::bottomUpPixels) as a PNG file.
bool writeSheetImage(const PackedSheet& sheet, int scale, const std::string& imagePath, std::string* error);

// The frame keys that a sprite's "TextureProperties" and an animation frame share.
nlohmann::json spriteFrameKeys(const PackedSprite& sprite);

}  // namespace levelkit
