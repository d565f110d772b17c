// Writes the seeds of fuzz_stage: stages of the game's level objects around a hero, drawn from the
// hero's sheet that the target writes when it starts.

#include "fuzz/StageSheet.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetLayout.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Stage positions are given in metres and multiplied by this factor to get points.
constexpr float kPointsPerMetre = 32.0f;

// A sprite of the hero's sheet at a position in metres, with a body of the type and its fixtures.
json sprite(const std::string& name, const char* spriteName, float x, float y, int bodyType, json fixtures) {
    // x is scaled and y is flipped against a 320-point height. For example, x = 2, y = 1 becomes
    // (64, 288).
    return {{"NodeType", "LVSprite"},
            {"UniqueName", name},
            {"STSceneName", "Character.sheet"},
            {"STSheetName", "hero"},
            {"STSpriteName", spriteName},
            {"TextureProperties", {{"Position", {x * kPointsPerMetre, 320.0f - y * kPointsPerMetre}}}},
            {"PhysicProperties", {{"Type", bodyType}, {"ST_ComplexShapes", fixtures}}}};
}

// One named fixture 32 points square, which is 1 m at 32 points per metre, with friction 0.5 and
// density 1.
json box(const char* name, bool sensor) {
    return json::array({{{"Name", name}, {"LVShapePositionOffset", {0, 0}}, {"LVWidth", 32}, {"LVHeight", 32},
                         {"Friction", 0.5}, {"Density", 1}, {"IsSensor", sensor}}});
}

// Three fixtures. "body" and "sensor" are 32 x 64 boxes, and only "sensor" is flagged as a sensor.
// "foot" is a circle shifted 16 points on y and has no height or sensor key. The hero gets tag 1
// and character info with life 3.
json hero(float x, float y) {
    json fixtures = json::array();
    for (const char* name : {"body", "foot", "sensor"}) {
        json fixture = {{"Name", name}, {"LVShapePositionOffset", {0, 0}}, {"Friction", 0.5}, {"Density", 1},
                        {"LVWidth", 32}};
        if (std::string(name) == "foot") {
            fixture["IsCircle"] = true;
            fixture["LVShapePositionOffset"] = json::array({0, 16});
        } else {
            fixture["LVHeight"] = 64;
            fixture["IsSensor"] = std::string(name) == "sensor";
        }
        fixtures.push_back(fixture);
    }
    json node = sprite("Acharacter", "idle", x, y, 2, fixtures);
    node["TextureProperties"]["Tag"] = 1;
    node["CustomClassInfo"] = {{"ClassName", "LVCharacterInfo"}, {"ClassRepresentation", {{"life", 3}}}};
    return node;
}

// A level object of the tag, a 1 m block scaled to `size` metres, with its custom info.
json object(const std::string& name, int tag, float x, float y, const char* infoClass, const json& values,
            float size = 1.0f, int bodyType = 0, bool sensor = true) {
    // Every object uses the "block" sprite and one block fixture. Scale sets it to size x size
    // times the 1 m block.
    json node = sprite(name, "block", x, y, bodyType, box("block", sensor));
    node["TextureProperties"]["Tag"] = tag;
    node["TextureProperties"]["Scale"] = json::array({size, size});
    node["CustomClassInfo"] = {{"ClassName", infoClass}, {"ClassRepresentation", values}};
    return node;
}

// The floor sits 0.5 m below y = 0, centred between left and right and stretched to their span.
// For floor(-10, 40), the centre is 15 m, which is 480 points, y is 336 points and the x scale is
// 50.
json floor(float left, float right) {
    json node = sprite("floor", "block", (left + right) / 2.0f, -0.5f, 0, box("floor", false));
    node["TextureProperties"]["Scale"] = json::array({right - left, 1});
    return node;
}

// Every stage has gravity (0, -10), one empty backdrop parallax layer and a single "MainLayer"
// that holds the children in order.
json stage(const std::vector<json>& children) {
    return {{"Gravity", {0, -10}},
            {"PARALLAX_INFO", json::array({{{"UniqueName", "backdrop"}, {"ZOrder", -1}, {"Sprites", json::array()}}})},
            {"NODES_INFO",
             json::array({{{"NodeType", "LVLayer"}, {"UniqueName", "MainLayer"}, {"Children", json(children)}}})}};
}

// Every level object class of the game along the hero's way to the right.
json everyObject() {
    // The mill is the only object with body type 1 and an angular velocity. It is not a sensor,
    // and its sound emitter is driven by "Volume".
    json mill = object("mill", 17, 6, 3, "LVSoundEmitterInfo", {{"name", "/Level/machine_hum"}, {"motor", "Volume"}}, 1,
                       1, false);
    mill["PhysicProperties"]["AngularVelocity"] = 2;
    // "crate" is the target named by the animate, rotation and piston objects, so those objects
    // refer to a sprite that exists in this stage.
    json crate = sprite("crate", "block", 9, 1, 2, box("crate", false));
    crate["PhysicProperties"]["GravityScale"] = 1;
    // The floor spans -10 to 40 m, and the objects sit at x from 0 to 14 m along it. The state,
    // camera and notice objects are scaled 2, 3 and 2 times.
    return stage({floor(-10, 40), hero(0, 1.1f),
                  object("start", 12, 0, 1, "LVCheckpointInfo", {{"id", 1}, {"flip", false}}),
                  object("state", 2, 0, 1, "LVCharacterStateInfo",
                         {{"jetPacked", false}, {"restitution", 0}, {"sound", "/Level/gravity_flip"},
                          {"jumpDelayTime", 0.2}, {"walkInclinaisonMax", 0.01}, {"walkNormalRotationRatio", 1.3},
                          {"jumpImpulseMagnitude", 0.68}, {"linearDamping", 2.3}, {"velocityMax", 16.98},
                          {"density", 0}, {"walkImpulseMagnitude", 1.5}, {"gravityScale", 5}, {"friction", 10}},
                         2),
                  object("camera", 13, 0, 1, "LVCameraInfo",
                         {{"scale", 1.5}, {"speedScale", 0.1}, {"centerX", 0.4}, {"centerY", 0.5},
                          {"speedCenterX", 0.2}, {"speedCenterY", 0.2}, {"speed", 0.5}, {"lockX", false},
                          {"lockY", true}},
                         3),
                  object("atom", 14, 2, 1, "LVItemInfo", {{"once", false}}),
                  object("molecule", 14, 3, 1, "LVItemInfo", {{"once", true}}),
                  object("enemy", 3, 4, 1, "LVEnemyInfo",
                         {{"hitDamage", 1}, {"particuleZOrder", -1.5}, {"particuleName", "particloruk"},
                          {"particuleType", "relative"}, {"file", "/Level/enemy_hit"},
                          {"sound", "/Level/enemy_growl"}}),
                  object("sound", 10, 5, 1, "LVSoundInfo",
                         {{"file", "/Level/water"}, {"firstTimeOnly", true}, {"stopWhenLeaving", true}}),
                  object("animate", 11, 5, 2, "LVAnimateInfo",
                         {{"name", "spin"}, {"targetName", "crate"}, {"file", "/Level/switch"},
                          {"firstTimeOnly", false}, {"stopWhenLeaving", true}}),
                  object("rotation", 9, 7, 1, "LVRotationInfo", {{"angularVelocity", 3}, {"targetName", "crate"}}),
                  crate,
                  object("push", 16, 8, 1, "LVPushInfo", {{"name", "runpush"}}),
                  object("piston", 15, 10, 1, "LVPistonInfo",
                         {{"enterSound", "/Level/piston"}, {"exitSound", "/Level/piston_back"},
                          {"animationName", "spin"}, {"animationTarget", "crate"}, {"enterOnceOnly", false},
                          {"exitReset", true}}),
                  object("platform", 4, 11, 2, "LVPassthruInfo", {{"top", true}, {"bottom", false}}, 1, 0, false),
                  object("notice", 7, 12, 3, "LVNoticeInfo",
                         {{"fontSize", 12}, {"message", "hint"}, {"fontName", "DejaVu Sans"}}, 2),
                  object("particles", 5, 13, 2, "LVParticleInfo",
                         {{"name", "particloruk"}, {"zOrder", 1}, {"type", "grouped"}}),
                  object("goal", 12, 14, 1, "LVCheckpointInfo", {{"id", 2}, {"flip", true}}), mill});
}

// The hero under reversed gravity with a jetpack, falling up into a ceiling.
json jetpack() {
    // A second floor is moved up to y = 320 - 6.5 * 32 = 112 points and x = 0, where it serves as
    // the ceiling.
    json ceiling = floor(-10, 10);
    ceiling["TextureProperties"]["Position"] = json::array({0, 320.0f - 6.5f * kPointsPerMetre});
    return stage({floor(-10, 10), ceiling, hero(0, 1.1f),
                  object("jetpack", 2, 0, 2, "LVCharacterStateInfo",
                         {{"jetPacked", true}, {"sound", "/Level/jetpack_on"}, {"jumpImpulseMagnitude", 0.68},
                          {"linearDamping", 1}, {"velocityMax", 10}, {"walkImpulseMagnitude", 1.5},
                          {"walkNormalRotationRatio", 1.3}, {"gravityScale", -3}, {"friction", 5}},
                         3)});
}

}  // namespace

// Takes exactly one argument, the seed folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_writer_stages SEED_FOLDER\n";
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/fuzz_stage";
    std::filesystem::create_directories(folder);
    levelkit::SheetCatalog catalog;
    // The catalog is filled from the character sheet that StageSheet.h provides, the same sheet
    // the stages name as "Character.sheet".
    levelkit::addToCatalog(catalog, stageCharacterSheet());
    const std::pair<std::string, json> stages[] = {{"every-object.plist", everyObject()}, {"jetpack.plist", jetpack()}};
    // Stages are written in order. The first failure prints the writer's error and exits with 1.
    for (const auto& [name, description] : stages) {
        std::string error;
        if (!levelkit::writeLevelDocument(description, catalog, folder + "/" + name, &error)) {
            std::cerr << "seed_writer_stages: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
