/*
 * Turns a sheet description into packed sheets. Each sprite is read with its size, colour, physics
 * and texture; the sprites of a sheet are placed in rows within the maximum image width, and
 * sheets that come out taller than the maximum height are refused. The packed sheets feed the
 * catalog that findSprite searches, and bottomUpPixels renders a sheet into RGBA bytes at a scale.
 * Malformed input throws std::invalid_argument, or the JSON library's exceptions from at() and
 * get() for missing keys or wrong types.
 */
#include "tools/levelkit/SheetLayout.h"

#include "tools/common/Excerpt.h"

#include <algorithm>
#include <stdexcept>

namespace levelkit {

namespace {

using nlohmann::json;

// No sprite may be wider than this, and placeSprites wraps before a row passes it, so no sheet is
// either.
constexpr int kMaximumImageWidth = 1024;
// Sheets taller than this are refused: the bound keeps an image's memory within reason.
constexpr int kMaximumImageHeight = 4096;
// Empty pixels between sprites, so that filtering never samples a neighbour.
constexpr int kSpritePadding = 1;

// A whole number from `lowest` to `highest`, or -1 for anything else (other types, fractions, numbers
// out of the int range).
int boundedWholeNumber(const json& value, int lowest, int highest) {
    if (!value.is_number()) {
        return -1;
    }
    const double number = value.get<double>();
    // The negated range test also rejects NaN; the cast test rejects fractions, e.g. 2.5 fails
    // because it casts to 2.
    if (!(number >= lowest && number <= highest) || number != static_cast<int>(number)) {
        return -1;
    }
    return static_cast<int>(number);
}

PackedSprite readSprite(const json& description) {
    PackedSprite sprite;
    sprite.name = description.at("name").get<std::string>();
    const json& size = description.at("size");
    // at(0) and at(1) throw the JSON library's out_of_range for a size with fewer than two
    // entries.
    sprite.width = boundedWholeNumber(size.at(0), 1, kMaximumImageWidth);
    sprite.height = boundedWholeNumber(size.at(1), 1, kMaximumImageHeight);
    if (sprite.width < 0 || sprite.height < 0) {
        throw std::invalid_argument("sprite " + tools::quoted(sprite.name) + " has an unusable size " +
                                    tools::excerpt(size));
    }
    // Without a colour the sprite keeps opaque white; with one, all four channels must be present
    // and lie in 0 to 255.
    if (const auto color = description.find("color"); color != description.end()) {
        for (std::size_t channel = 0; channel < sprite.rgba.size(); ++channel) {
            const int value = boundedWholeNumber(color->at(channel), 0, 255);
            if (value < 0) {
                throw std::invalid_argument("sprite " + tools::quoted(sprite.name) + " has an unusable colour " +
                                            tools::excerpt(*color));
            }
            sprite.rgba[channel] = static_cast<std::uint8_t>(value);
        }
    }
    // value() yields null when the key is absent, the struct's mark for "not given".
    sprite.physics = description.value("physics", json());
    sprite.texture = description.value("texture", json());
    return sprite;
}

// Rows left to right; each row as tall as its tallest sprite.
void placeSprites(PackedSheet& sheet) {
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    for (PackedSprite& sprite : sheet.sprites) {
        // A sprite that is first in its row never wraps, so one as wide as the limit fits at x =
        // 0. E.g. widths 600 then 500: the first sits at 0 and x moves to 601; 601 + 500 = 1101
        // passes 1024, so the second starts a new row one pixel below the first row's height.
        if (x > 0 && x + sprite.width > kMaximumImageWidth) {
            rowTop += rowHeight + kSpritePadding;
            x = 0;
            rowHeight = 0;
        }
        sprite.x = x;
        sprite.y = rowTop;
        x += sprite.width + kSpritePadding;
        rowHeight = std::max(rowHeight, sprite.height);
        // The sheet's size is the far edge of its sprites, with no trailing padding.
        sheet.width = std::max(sheet.width, sprite.x + sprite.width);
        sheet.height = std::max(sheet.height, sprite.y + sprite.height);
    }
}

}  // namespace

// The first sprite of that name wins; null when there is none.
const PackedSprite* PackedSheet::spriteNamed(const std::string& spriteName) const {
    const auto found = std::find_if(sprites.begin(), sprites.end(),
                                    [&](const PackedSprite& sprite) { return sprite.name == spriteName; });
    return found != sprites.end() ? &*found : nullptr;
}

std::vector<std::uint8_t> PackedSheet::bottomUpPixels(int scale) const {
    const int imageWidth = width * scale;
    const int imageHeight = height * scale;
    // Zero-filled, so pixels no sprite covers stay transparent black.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(imageWidth) * imageHeight * 4, 0);
    const auto pixelAt = [&](int column, int row) {
        // Flips rows: in an image 96 pixels tall, top row 0 is stored as row 95.
        const int bottomUpRow = imageHeight - 1 - row;
        return pixels.begin() + (static_cast<std::ptrdiff_t>(bottomUpRow) * imageWidth + column) * 4;
    };
    for (const PackedSprite& sprite : sprites) {
        const int spriteWidth = sprite.width * scale;
        const int spriteHeight = sprite.height * scale;
        const auto picture = sprite.pictures.find(scale);
        // With no picture at this scale, the scaled rectangle is filled with the sprite's single
        // colour.
        if (picture == sprite.pictures.end()) {
            for (int row = 0; row < spriteHeight; ++row) {
                for (int column = 0; column < spriteWidth; ++column) {
                    std::copy(sprite.rgba.begin(), sprite.rgba.end(), pixelAt(sprite.x * scale + column, sprite.y * scale + row));
                }
            }
            continue;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(spriteWidth) * 4;
        // E.g. a 32 × 48 sprite at scale 2 needs 64 × 4 = 256 bytes per row and 256 × 96 = 24576
        // bytes in all.
        if (picture->second.size() != rowBytes * spriteHeight) {
            throw std::invalid_argument("sprite " + tools::quoted(sprite.name) +
                                        " has a picture of the wrong size at scale " + std::to_string(scale));
        }
        // Copied row by row, because the picture's rows run from the top while the image's run
        // from the bottom.
        for (int row = 0; row < spriteHeight; ++row) {
            const auto from = picture->second.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
            std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), pixelAt(sprite.x * scale, sprite.y * scale + row));
        }
    }
    return pixels;
}

std::vector<PackedSheet> packSheets(const json& description) {
    std::vector<PackedSheet> sheets;
    for (const json& sheetDescription : description.at("sheets")) {
        PackedSheet sheet;
        sheet.name = sheetDescription.at("name").get<std::string>();
        sheet.image = sheetDescription.at("image").get<std::string>();
        for (const json& spriteDescription : sheetDescription.at("sprites")) {
            sheet.sprites.push_back(readSprite(spriteDescription));
        }
        // A sheet with no sprites is refused, since it would have no size.
        if (sheet.sprites.empty()) {
            throw std::invalid_argument("sheet " + tools::quoted(sheet.name) + " has no sprites");
        }
        placeSprites(sheet);
        // Only the height needs checking here; the width is already bounded by the row wrapping.
        if (sheet.height > kMaximumImageHeight) {
            throw std::invalid_argument("the sprites of sheet " + tools::quoted(sheet.name) +
                                        " do not fit an image of " + std::to_string(kMaximumImageWidth) + " x " +
                                        std::to_string(kMaximumImageHeight));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void addToCatalog(SheetCatalog& catalog, const json& description) {
    // Assigning replaces any sheets already under the same document name, whereas the bundle
    // catalog appends to them.
    catalog[description.at("document").get<std::string>()] = packSheets(description);
}

const PackedSprite* findSprite(const SheetCatalog& catalog, const std::string& documentName,
                               const std::string& sheetName, const std::string& spriteName,
                               const PackedSheet** sheet) {
    const auto document = catalog.find(documentName);
    if (document == catalog.end()) {
        return nullptr;
    }
    // A later sheet of the same name wins, as when the document is read.
    for (auto candidate = document->second.rbegin(); candidate != document->second.rend(); ++candidate) {
        if (candidate->name == sheetName) {
            // *sheet is set whenever a sheet of that name is found, even if it lacks the sprite,
            // and stays untouched otherwise.
            if (sheet != nullptr) {
                *sheet = &*candidate;
            }
            return candidate->spriteNamed(spriteName);
        }
    }
    return nullptr;
}

}  // namespace levelkit
