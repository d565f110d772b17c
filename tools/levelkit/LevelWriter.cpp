/*
 * Completes a JSON level description with the defaults a loader expects and with the sprite data
 * of catalogued sheet documents, then converts it to a property list and writes it.
 * completedLevelDescription works on a copy: it sets top-level defaults and walks NODES_INFO
 * recursively through Children, filling LVSprite and LVBatch nodes. newLevelDocument turns the
 * result into a dictionary, which writeLevelDocument encodes to a file. Defaults never overwrite
 * keys already present.
 */
#include "tools/levelkit/LevelWriter.h"

#include "engine/core/GxDictionary.h"
#include "tools/common/Excerpt.h"
#include "tools/levelkit/PropertyListValues.h"

#include <stdexcept>

namespace levelkit {

namespace {

using nlohmann::json;

// The author that level documents made with the editor carry.
constexpr const char* kEditorAuthor = "noxvale team";

// Adds the key when the object lacks it.
void setDefault(json& object, const char* key, const json& value) {
    // Presence is tested rather than null-ness, so a key the description sets to null stays null
    // and is later left out of the document.
    if (!object.contains(key)) {
        object[key] = value;
    }
}

const PackedSprite* catalogedSprite(const json& node, const SheetCatalog& sheets, const PackedSheet** sheet) {
    // A missing STSceneName, or one naming an uncatalogued document, leaves the node without sheet
    // data instead of failing; only a catalogued document lacking the sheet or sprite is an error.
    const std::string documentName = node.value("STSceneName", "");
    if (sheets.count(documentName) == 0) {
        return nullptr;
    }
    const std::string sheetName = node.value("STSheetName", "");
    const std::string spriteName = node.value("STSpriteName", "");
    const PackedSprite* sprite = findSprite(sheets, documentName, sheetName, spriteName, sheet);
    if (sprite == nullptr) {
        throw std::invalid_argument("sheet document " + tools::quoted(documentName) + " has no sprite " +
                                    tools::quoted(spriteName) + " in a sheet " + tools::quoted(sheetName));
    }
    return sprite;
}

void completeSprite(json& node, const SheetCatalog& sheets) {
    // operator[] inserts the key as null when absent; that null is replaced by an empty object so
    // the defaults below have an object to go into.
    json& texture = node["TextureProperties"];
    if (texture.is_null()) {
        texture = json::object();
    }
    setDefault(texture, "Position", {0, 0});
    setDefault(texture, "Scale", {1, 1});
    setDefault(texture, "TextureOffset", {0, 0});
    setDefault(texture, "IsDrawable", true);
    setDefault(texture, "Opacity", 1);
    // A sprite is tinted by its colour: white leaves the image as it is.
    setDefault(texture, "Color", {1, 1, 1, 1});
    setDefault(node, "PhysicProperties", json::object());

    const PackedSheet* sheet = nullptr;
    // Runs after the neutral defaults; a throw here abandons the whole completion, and the
    // caller's description is untouched because completion works on a copy.
    if (const PackedSprite* sprite = catalogedSprite(node, sheets, &sheet)) {
        // The four numbers become rectangle text when converted, e.g. a sprite at (0, 49) sized 32
        // × 48 gives a rectangle with origin 0,49 and size 32,48.
        setDefault(texture, "Frame", {sprite->x, sprite->y, sprite->width, sprite->height});
        setDefault(texture, "SpriteSize", {sprite->width, sprite->height});
        setDefault(node, "SheetImage", sheet->image);
    }
}

void completeBatch(json& node, const SheetCatalog& sheets) {
    const auto document = sheets.find(node.value("STScene", ""));
    if (document == sheets.end()) {
        return;
    }
    const std::string sheetName = node.value("SheetName", "");
    // Searched from the back, so a later sheet of the same name wins, as in findSprite.
    for (auto sheet = document->second.rbegin(); sheet != document->second.rend(); ++sheet) {
        if (sheet->name == sheetName) {
            setDefault(node, "SheetImage", sheet->image);
            return;
        }
    }
    // Reached only when the document is catalogued but holds no sheet of that name.
    throw std::invalid_argument("sheet document " + tools::quoted(document->first) + " has no sheet " +
                                tools::quoted(sheetName));
}

void completeNodes(json& nodes, const SheetCatalog& sheets) {
    // Recursing into each node's Children completes nested sprites and batches too.
    for (json& node : nodes) {
        const std::string type = node.value("NodeType", "");
        if (type == "LVSprite") {
            completeSprite(node, sheets);
        } else if (type == "LVBatch") {
            completeBatch(node, sheets);
        }
        if (node.contains("Children")) {
            completeNodes(node["Children"], sheets);
        }
    }
}

}  // namespace

json completedLevelDescription(const json& description, const SheetCatalog& sheets) {
    if (!description.is_object()) {
        throw std::invalid_argument("a level description is an object");
    }
    json level = description;
    setDefault(level, "Author", kEditorAuthor);
    setDefault(level, "CreatedWith", "LevelEditor");
    setDefault(level, "ScenePreference", json::object());
    // Applied after ScenePreference is ensured, so a description's own ScenePreference keeps its
    // keys and only gains a missing SafeFrame.
    setDefault(level["ScenePreference"], "SafeFrame", {480, 320});
    setDefault(level, "NODES_INFO", json::array());
    setDefault(level, "JOINTS_INFO", json::array());
    setDefault(level, "PARALLAX_INFO", json::array());
    setDefault(level, "Gravity", {0, -10});
    completeNodes(level["NODES_INFO"], sheets);
    return level;
}

gx::GxDictionary* newLevelDocument(const json& description, const SheetCatalog& sheets) {
    return newPropertyListDictionary(completedLevelDescription(description, sheets));
}

bool writeLevelDocument(const json& description, const SheetCatalog& sheets, const std::string& path,
                        std::string* error) {
    // Any exception from completion or conversion, including JSON type errors and the
    // invalid_argument refusals, becomes a false return with its message in error; the document is
    // released whether or not the write succeeds.
    try {
        gx::GxDictionary* document = newLevelDocument(description, sheets);
        const bool written = writePropertyListFile(document, path, error);
        document->release();
        return written;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}

}  // namespace levelkit
