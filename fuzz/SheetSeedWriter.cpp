// Writes the seeds of fuzz_sprite_sheet_document: the level kit's example hero sheet document and one
// with two sheets, sprites with bodies of several fixtures and rotated frames, and animations that
// repeat, restore the sprite and carry notifications. Their sheets draw from "hero.png", which the
// target writes beside the input.
#include "engine/core/GxDictionary.h"
#include "tools/levelkit/PropertyListValues.h"
#include "tools/levelkit/SheetLayout.h"
#include "tools/levelkit/SheetWriter.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using nlohmann::json;

// A box fixture of the given size with density 1, shifted by x along the horizontal axis.
json box(int width, int height, int x) {
    return {{"LVShapePositionOffset", {x, 0}}, {"LVWidth", width}, {"LVHeight", height}, {"Density", 1}};
}

// The crate has two overlapping box fixtures and a rotated, offset texture. The plank sets
// FixedRot, and "dust" has no physics. "spin" repeats twice, restores the sprite and carries a
// notification and a per-frame delay and offset. "settle" loops on the second sheet.
json propsSheet() {
    const json crate = {{"name", "crate"},
                        {"size", {16, 16}},
                        {"physics", {{"Type", 2}, {"ST_ComplexShapes", json::array({box(16, 8, 0), box(8, 8, 4)})}}},
                        {"texture", {{"IsRotated", true}, {"TextureOffset", {1, -1}}}}};
    const json plank = {{"name", "plank"}, {"size", {30, 6}}, {"physics", {{"Type", 0}, {"FixedRot", true}}}};
    const json dust = {{"name", "dust"}, {"size", {4, 4}}};
    const json spin = {{"name", "spin"},
                       {"sheet", "props"},
                       {"delay", 0.05},
                       {"repetitions", 2},
                       {"restoreOriginalFrame", true},
                       {"frames", json::array({{{"sprite", "crate"}, {"notifications", {{"sound", "tick"}}}},
                                               {{"sprite", "plank"}, {"delay", 3}, {"offset", {2, -2}}}})}};
    const json settle = {{"name", "settle"}, {"sheet", "dust"}, {"loop", true}, {"frames", json::array({{{"sprite", "dust"}}})}};
    // Both sheets draw from "hero.png", and each animation names the sheet its sprites come from.
    return {{"document", "Props.sheet"},
            {"sheets", json::array({{{"name", "props"}, {"image", "hero.png"}, {"sprites", json::array({crate, plank})}},
                                    {{"name", "dust"}, {"image", "hero.png"}, {"sprites", json::array({dust})}}})},
            {"animations", json::array({spin, settle})}};
}

// packSheets lays out the sheets first, and newSheetDocument builds the dictionary from the
// description and that layout. The document is released whether or not the write succeeds.
bool writeSeed(const json& description, const std::string& path) {
    gx::GxDictionary* document = levelkit::newSheetDocument(description, levelkit::packSheets(description));
    std::string error;
    const bool written = levelkit::writePropertyListFile(document, path, &error);
    document->release();
    if (!written) {
        std::cerr << "seed_writer_sheets: " << error << "\n";
    }
    return written;
}

}  // namespace

// Takes two arguments: the hero sheet description file and the seed folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: seed_writer_sheets HERO_SHEET_DESCRIPTION SEED_FOLDER\n";
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/fuzz_sprite_sheet_document";
    std::filesystem::create_directories(folder);
    std::ifstream hero(argv[1]);
    // Because of &&, Props.sheet is written only when Hero.sheet was written. Either failure gives
    // exit code 1.
    return writeSeed(json::parse(hero), folder + "/Hero.sheet") && writeSeed(propsSheet(), folder + "/Props.sheet")
               ? 0
               : 1;
}
