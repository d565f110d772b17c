// Writes the seeds of fuzz_level_document: the level kit's example levels and a level with every joint
// kind, all drawn from the example hero sheet that the target writes beside them when it starts.

#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetLayout.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using nlohmann::json;

// json::parse throws on a missing file or malformed JSON, which ends the program with an exception
// instead of the usage exit.
json readJson(const std::string& path) {
    std::ifstream input(path);
    return json::parse(input);
}

// A crate sprite drawn from the hero sheet's "idle" sprite at (x, 100), with one 24 x 32 box
// fixture of density 1 and a zero linear velocity.
json crate(const std::string& name, int x) {
    return {{"NodeType", "LVSprite"},
            {"UniqueName", name},
            {"STSceneName", "Hero.sheet"},
            {"STSheetName", "hero"},
            {"STSpriteName", "idle"},
            {"TextureProperties", {{"Position", {x, 100}}}},
            {"PhysicProperties",
             {{"Type", 2},
              {"GravityScale", 1},
              {"LinearVelocity", {0, 0}},
              {"ST_ComplexShapes",
               json::array({{{"LVShapePositionOffset", {0, 0}}, {"LVWidth", 24}, {"LVHeight", 32}, {"Density", 1}}})}}}};
}

// Adds the keys every joint shares on top of its own keys. update overwrites any of those keys
// that the caller already set, so the name, type, objects and zero anchors always win.
json joint(const char* name, int type, const char* a, const char* b, json keys) {
    keys.update({{"UniqueName", name}, {"Type", type}, {"ObjectA", a}, {"ObjectB", b}, {"AnchorA", {0, 0}},
                 {"AnchorB", {0, 0}}});
    return keys;
}

// Four crates at x = 100, 200, 300 and 400 in a single layer, joined by one joint of each type
// from 0 to 8. The gear joint refers to the "rev" and "pri" joints of this same list by name.
json jointLevel() {
    return {{"WBInfo", {{"WBRect", {0, 0, 480, 320}}}},
            {"NODES_INFO", json::array({{{"NodeType", "LVLayer"},
                                         {"Children", json::array({crate("A", 100), crate("B", 200), crate("C", 300),
                                                                   crate("D", 400)})}}})},
            {"JOINTS_INFO",
             json::array({joint("dist", 0, "A", "B", {{"Frequency", 2}, {"Damping", 0.5}}),
                          joint("rev", 1, "A", "B", {{"LowerAngle", -45}, {"UpperAngle", 45}, {"EnableLimit", true}}),
                          joint("pri", 2, "C", "D", {{"Axis", {1, 0}}, {"UpperTranslation", 10}}),
                          joint("pul", 3, "A", "C", {{"GroundAnchorRelativeA", {0, -64}},
                                                     {"GroundAnchorRelativeB", {0, -64}}, {"Ratio", 1}}),
                          joint("gear", 4, "A", "C", {{"JointA", "rev"}, {"JointB", "pri"}, {"Ratio", 2}}),
                          joint("wheel", 5, "B", "D", {{"Axis", {0, 1}}, {"EnableMotor", 1}, {"Frequency", 4}}),
                          joint("weld", 6, "B", "C", {{"Frequency", 1}}),
                          joint("rope", 7, "A", "D", {{"MaxLength", 5}}),
                          joint("fric", 8, "C", "D", {{"MaxForce", 3}})})}};
}

}  // namespace

// Takes two arguments: the level kit's examples folder and the seed folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: seed_writer_levels EXAMPLES_FOLDER SEED_FOLDER\n";
        return 1;
    }
    const std::string examples = argv[1];
    const std::string folder = std::string(argv[2]) + "/fuzz_level_document";
    std::filesystem::create_directories(folder);
    // The catalog is filled once from the example hero sheet and passed to every level write.
    levelkit::SheetCatalog catalog;
    levelkit::addToCatalog(catalog, readJson(examples + "/hero.sheet.json"));
    const std::pair<std::string, json> levels[] = {
        {"first.plist", readJson(examples + "/first.level.json")},
        {"playground.plist", readJson(examples + "/playground.level.json")},
        {"joints.plist", jointLevel()},
    };
    // Levels are written in order. The first failure prints the writer's error and exits with 1,
    // leaving the later seeds unwritten.
    for (const auto& [name, description] : levels) {
        std::string error;
        if (!levelkit::writeLevelDocument(description, catalog, folder + "/" + name, &error)) {
            std::cerr << "seed_writer_levels: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
