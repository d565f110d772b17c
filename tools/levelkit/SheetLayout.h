#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace levelkit {

// One sprite placed in its sheet image, in points; it is drawn from its picture at the image's scale, or
// as a rectangle of one colour when it has none.
struct PackedSprite {
    std::string name;
    int x = 0;
    int y = 0;  // from the image's top edge
    int width = 0;
    int height = 0;
    std::array<std::uint8_t, 4> rgba{255, 255, 255, 255};
    // Scale → the sprite drawn at that scale: RGBA rows from the top edge, (width × scale) × (height ×
    // scale) pixels.
    std::map<int, std::vector<std::uint8_t>> pictures;
    nlohmann::json physics;  // "PhysicProperties" as written, or null
    nlohmann::json texture;  // further "TextureProperties" keys, or null
};

struct PackedSheet {
    std::string name;
    std::string image;  // file name of the sheet image
    int width = 0;
    int height = 0;
    std::vector<PackedSprite> sprites;

    const PackedSprite* spriteNamed(const std::string& spriteName) const;
    // The image at a scale (its size and every place times the scale): RGBA bytes, rows from the bottom
    // up; uncovered pixels are transparent. Throws std::invalid_argument when a sprite's picture at the
    // scale has the wrong size.
    std::vector<std::uint8_t> bottomUpPixels(int scale = 1) const;
};

// The sheets of one sheet document, in description order, with every sprite given a place.
//
// Description:
//   {"document": "Character.sheet",
//    "sheets": [{"name": "hero", "image": "hero.png",
//                "sprites": [{"name": "idle", "size": [32, 48], "color": [255, 0, 0, 255],
//                             "physics": {...}, "texture": {...}}]}],
//    "animations": [...]}   (see SheetWriter.h)
// Sprites are laid out in rows left to right, a new row starting where the next one would pass the
// maximum image width. Throws std::invalid_argument for a malformed description.
std::vector<PackedSheet> packSheets(const nlohmann::json& description);

// Sheet documents by document name, as level descriptions refer to them.
using SheetCatalog = std::map<std::string, std::vector<PackedSheet>>;

// Packs the description's sheets under its "document" name.
void addToCatalog(SheetCatalog& catalog, const nlohmann::json& description);

const PackedSprite* findSprite(const SheetCatalog& catalog, const std::string& documentName,
                               const std::string& sheetName, const std::string& spriteName,
                               const PackedSheet** sheet = nullptr);

}  // namespace levelkit
