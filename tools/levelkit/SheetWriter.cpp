/*
 * Builds one property-list sheet document from packed sheets and the description's animations, and
 * writes that document and each sheet's image to disk. Sprite entries and animation frames both
 * start from spriteFrameKeys, so their frame rectangles agree. An animation finds its sheet by
 * name and each frame's sprite within that sheet, and throws when either is missing. The writing
 * functions catch every std::exception and return false with its message in error.
 */
#include "tools/levelkit/SheetWriter.h"

#include "engine/core/GxDictionary.h"
#include "tools/common/Excerpt.h"
#include "tools/common/PngFile.h"
#include "tools/levelkit/PropertyListValues.h"

#include <stdexcept>

namespace levelkit {

namespace {

using nlohmann::json;

// Starts from the shared frame keys and lets the sprite's own texture object override them key by
// key: a texture of {"IsRotated": true} replaces the false default, and Frame and SpriteSize stay.
// A texture that is not an object is ignored, and a null physics value leaves PhysicProperties
// out.
json spriteInformation(const PackedSprite& sprite) {
    json texture = spriteFrameKeys(sprite);
    if (sprite.texture.is_object()) {
        texture.update(sprite.texture);
    }
    json information = {{"TextureProperties", texture}};
    if (!sprite.physics.is_null()) {
        information["PhysicProperties"] = sprite.physics;
    }
    return information;
}

// Sprites are keyed by name, so when two sprites of one sheet share a name only the later one's
// entry remains.
json sheetEntry(const PackedSheet& sheet) {
    json sprites = json::object();
    for (const PackedSprite& sprite : sheet.sprites) {
        sprites[sprite.name] = spriteInformation(sprite);
    }
    return {{"SheetName", sheet.name}, {"SheetImage", sheet.image}, {"Sheet_Sprites_Info", sprites}};
}

const PackedSheet& sheetNamed(const std::vector<PackedSheet>& sheets, const std::string& name) {
    // Searches from the back, so when several sheets share a name the last one wins; sheetOf in
    // StageCheck resolves names the same way.
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        if (sheet->name == name) {
            return *sheet;
        }
    }
    throw std::invalid_argument("no sheet named " + tools::quoted(name));
}

json animationEntry(const json& description, const std::vector<PackedSheet>& sheets) {
    const PackedSheet& sheet = sheetNamed(sheets, description.at("sheet").get<std::string>());
    json frames = json::array();
    // A missing "sheet", "frames", "name" or frame "sprite" throws through at(). Unset values fall
    // back to a frame delay of 1.0, an offset of [0, 0], an animation delay of 0.1, no loop, one
    // repetition and no restoring of the original frame.
    for (const json& frameDescription : description.at("frames")) {
        const std::string spriteName = frameDescription.at("sprite").get<std::string>();
        const PackedSprite* sprite = sheet.spriteNamed(spriteName);
        if (sprite == nullptr) {
            throw std::invalid_argument("sheet " + tools::quoted(sheet.name) + " has no sprite " +
                                        tools::quoted(spriteName));
        }
        json frame = spriteFrameKeys(*sprite);
        frame["spriteframe"] = spriteName;
        frame["delayPerUnit"] = frameDescription.value("delay", 1.0);
        frame["offset"] = frameDescription.value("offset", json::array({0, 0}));
        if (frameDescription.contains("notifications")) {
            frame["notifications"] = frameDescription["notifications"];
        }
        frames.push_back(frame);
    }
    return {{"UniqueName", description.at("name")},
            {"SheetName", sheet.name},
            {"SheetImage", sheet.image},
            {"DelayPerUnit", description.value("delay", 0.1)},
            {"Loop", description.value("loop", false)},
            {"Repetitions", description.value("repetitions", 1)},
            {"RestoreOriginalFrame", description.value("restoreOriginalFrame", false)},
            {"Frames", frames}};
}

}  // namespace

// Offset and rotation are always zero and false here; a sprite's texture keys may override them in
// spriteInformation.
json spriteFrameKeys(const PackedSprite& sprite) {
    return {{"Frame", {sprite.x, sprite.y, sprite.width, sprite.height}},
            {"SpriteSize", {sprite.width, sprite.height}},
            {"TextureOffset", {0, 0}},
            {"IsRotated", false}};
}

gx::GxDictionary* newSheetDocument(const json& description, const std::vector<PackedSheet>& sheets) {
    json sheetEntries = json::array();
    for (const PackedSheet& sheet : sheets) {
        sheetEntries.push_back(sheetEntry(sheet));
    }
    json animations = json::array();
    // The description's "animations" array is optional, and one bad animation throws before any
    // dictionary is made.
    for (const json& animation : description.value("animations", json::array())) {
        animations.push_back(animationEntry(animation, sheets));
    }
    return newPropertyListDictionary({{"SHEETS_INFO", sheetEntries}, {"ST_ANIMATIONS_LIST", animations}});
}

bool writeSheetDocument(const json& description, const std::vector<PackedSheet>& sheets, const std::string& documentPath,
                        std::string* error) {
    try {
        gx::GxDictionary* document = newSheetDocument(description, sheets);
        const bool written = writePropertyListFile(document, documentPath, error);
        // Released whether or not writing succeeded; an exception while building leaves nothing
        // written.
        document->release();
        return written;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}

bool writeSheetImage(const PackedSheet& sheet, int scale, const std::string& imagePath, std::string* error) {
    try {
        // Both dimensions are scaled, so a 64 by 32 sheet at scale 2 gives a 128 by 64 PNG, with
        // its rows bottom first to match bottomUpPixels.
        return tools::writePngFile(imagePath, sheet.width * scale, sheet.height * scale, sheet.bottomUpPixels(scale),
                                   tools::RowOrder::BottomFirst, error);
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}

bool writeSheetDocument(const json& description, const std::string& directory, std::string* error) {
    std::vector<PackedSheet> sheets;
    std::string documentName;
    // The document name and the packing are settled before anything is written, so a bad
    // description leaves the directory untouched.
    try {
        documentName = description.at("document").get<std::string>();
        sheets = packSheets(description);
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
    if (!writeSheetDocument(description, sheets, directory + "/" + documentName, error)) {
        return false;
    }
    // Images are written at scale 1 after the document; the first failure ends the loop and leaves
    // the files already written in place.
    for (const PackedSheet& sheet : sheets) {
        if (!writeSheetImage(sheet, 1, directory + "/" + sheet.image, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace levelkit
