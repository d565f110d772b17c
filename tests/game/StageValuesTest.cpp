/*
 * Feeds extreme numbers (zero, negative, NaN, huge and near float-max) into the documents a stage
 * is built from. It then runs each stage for 120 ticks and checks that no Box2D body, scene node
 * or the follow camera ends up at a non-finite position. Both parameterised suites share
 * RunningStageWorld, which holds the fixed pad script and the final inspection. StageValuesTest
 * overwrites one numeric key of a custom info class. StageDocumentValuesTest applies a list of
 * JSON-pointer edits to the level root, a crate, its fixture, a joint, a ramp or the hero's sheet
 * physics. Each case writes its documents, starts the stage, plays, then inspects.
 */
#include "tests/game/StageWorld.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/CameraZone.h"
#include "game/Character.h"
#include "game/Checkpoint.h"
#include "game/Enemy.h"
#include "game/GxFollowCharacterCamera.h"
#include "game/NXLeveleditorNode.h"
#include "game/Notice.h"
#include "game/PadNotification.h"
#include "game/ParticleSprite.h"
#include "game/RotationTrigger.h"
#include "game/StateZone.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

namespace game_test {
namespace {

using nlohmann::json;
namespace pad = oruk::commons::notification::pad;

// One numeric key of a custom info class, with the values a stage would normally give its class.
struct InfoKey {
    // Info class name written as the node's CustomClassInfo ClassName, for example LVCameraInfo.
    const char* infoClass;
    // Sprite tag of the object. The character tag is handled apart: the values go on the hero node
    // itself instead of on a separate object.
    int tag;
    // The whole record the key is overwritten in, so every other key of the class keeps a usual
    // value and a failure points at the one key.
    json usualValues;
    const char* key;
};

// One test parameter: a numeric key paired with one of the five extreme values.
struct ValueCase {
    InfoKey info;
    // Suffix of the generated test name, for example NaN.
    const char* valueName;
    // Text put in place of the key's usual value. It is stored as a JSON string such as "nan" or
    // "3.4e38", not as a JSON number.
    const char* value;
};

// Lets gtest show the parameter in failure messages, for example LVCameraInfo.scale = nan, instead
// of raw bytes.
void PrintTo(const ValueCase& example, std::ostream* out) {
    *out << example.info.infoClass << "." << example.info.key << " = " << example.value;
}

// The full LVCharacterStateInfo record. Only its numeric keys are overwritten; jetPacked stays
// false and sound stays empty in every case.
const json kHeroRecord = {{"jetPacked", false},           {"restitution", 0},      {"sound", ""},
                          {"jumpDelayTime", 0.2},         {"walkInclinaisonMax", 0}, {"walkNormalRotationRatio", 1.3},
                          {"jumpImpulseMagnitude", 0.68}, {"linearDamping", 2.3},  {"velocityMax", 16.98},
                          {"density", 0},                 {"walkImpulseMagnitude", 1.5}, {"gravityScale", 5},
                          {"friction", 10}};
// lockX and lockY are booleans and are never listed in numericKeys, so they always keep false.
const json kCameraSettings = {{"scale", 1},        {"speedScale", 1},   {"centerX", 0.5}, {"centerY", 0.5},
                              {"speedCenterX", 1}, {"speedCenterY", 1}, {"speed", 1},     {"lockX", false},
                              {"lockY", false}};
// The particle name, z order and type mirror kParticles, so the enemy and the particle object
// carry the same particle settings.
const json kEnemy = {{"hitDamage", 1}, {"particuleZOrder", 0}, {"particuleName", "Particles/particloruk.plist"},
                     {"particuleType", "relative"}};
const json kParticles = {{"name", "Particles/particloruk.plist"}, {"zOrder", 0}, {"type", "relative"}};
// The message is StageWorld::kNoticeKey, the key SetUp stores the stage's notice text under, so
// the notice finds a text when only fontSize is changed.
const json kNotice = {{"fontSize", 12}, {"message", StageWorld::kNoticeKey}, {"fontName", "DejaVu Sans"}};
// targetName names the crate that the test always places, so the rotation object has a real
// target.
const json kRotation = {{"angularVelocity", 1}, {"targetName", "crate"}};
const json kCheckpoint = {{"id", 1}, {"flip", false}};
const json kHero = {{"life", 3}};

// Builds 25 keys in all: 11 from the character state record, 7 from the camera record and 7 single
// keys from the other classes. String and boolean keys are left out.
std::vector<InfoKey> numericKeys() {
    std::vector<InfoKey> keys;
    for (const char* key : {"restitution", "jumpDelayTime", "walkInclinaisonMax", "walkNormalRotationRatio",
                            "jumpImpulseMagnitude", "linearDamping", "velocityMax", "density",
                            "walkImpulseMagnitude", "gravityScale", "friction"}) {
        keys.push_back({"LVCharacterStateInfo", oruk::sprites::state::kTag, kHeroRecord, key});
    }
    // centerX and centerY default to 0.5, so a value like -60 pushes the camera centre far off its
    // usual middle.
    for (const char* key : {"scale", "speedScale", "centerX", "centerY", "speedCenterX", "speedCenterY", "speed"}) {
        keys.push_back({"LVCameraInfo", oruk::sprites::camera::kTag, kCameraSettings, key});
    }
    keys.push_back({"LVEnemyInfo", oruk::sprites::enemy::kTag, kEnemy, "hitDamage"});
    keys.push_back({"LVEnemyInfo", oruk::sprites::enemy::kTag, kEnemy, "particuleZOrder"});
    keys.push_back({"LVParticleInfo", oruk::sprites::particle::kTag, kParticles, "zOrder"});
    keys.push_back({"LVNoticeInfo", oruk::sprites::notice::kTag, kNotice, "fontSize"});
    keys.push_back({"LVRotationInfo", oruk::sprites::rotation::kTag, kRotation, "angularVelocity"});
    keys.push_back({"LVCheckpointInfo", oruk::sprites::checkpoint::kTag, kCheckpoint, "id"});
    keys.push_back({"LVCharacterInfo", oruk::sprites::character::kTag, kHero, "life"});
    return keys;
}

// Crosses every key with five values, giving 25 × 5 = 125 cases. 1e30 stays finite in float, and
// 3.4e38 sits just under the largest float.
std::vector<ValueCase> valueCases() {
    std::vector<ValueCase> cases;
    for (const InfoKey& key : numericKeys()) {
        for (const auto& [name, value] : {std::pair{"Zero", "0"}, std::pair{"Negative", "-60"}, std::pair{"NaN", "nan"},
                                          std::pair{"Huge", "1e30"}, std::pair{"Largest", "3.4e38"}}) {
            cases.push_back({key, name, value});
        }
    }
    return cases;
}

// True only when both coordinates are finite; NaN or infinity in either coordinate fails it.
bool isFinite(const gx::GxPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The first node under the root (itself included) whose position is not finite; null when none is.
gx::GxNode* nodeAwayFromTheStage(gx::GxNode* root) {
    // The root is checked before its children, so a non-finite parent is reported itself rather
    // than through one of its children.
    if (!isFinite(root->getPosition())) {
        return root;
    }
    // getChildren may give null for a node without children; the search then ends at the root.
    if (gx::GxArray* children = root->getChildren()) {
        for (gx::GxObject* child : *children) {
            // Depth first in child order: the first non-finite node found anywhere below a child
            // is returned at once.
            if (gx::GxNode* found = nodeAwayFromTheStage(static_cast<gx::GxNode*>(child))) {
                return found;
            }
        }
    }
    // Null here is what expectEveryPositionFinite expects.
    return nullptr;
}

// A stage that runs for two seconds while the hero walks right, jumps twice and turns round, and is
// then looked over: every body and every node at a finite place, and the camera too.
class RunningStageWorld : public StageWorld {
protected:
    // Plays 120 ticks. Right is pressed at frame 30, jump is tapped at frames 50 and 60, and at
    // frame 90 the hero switches from right to left.
    void playTwoSeconds() {
        for (int frame = 1; frame <= 120; ++frame) {
            if (frame == 30) {
                pad::notify(pad::observers(), pad::right, true);
            }
            if (frame == 50 || frame == 60) {
                // Press and release are sent in the same frame before the tick, so each jump is a
                // single tap.
                pad::notify(pad::observers(), pad::jump, true);
                pad::notify(pad::observers(), pad::jump, false);
            }
            if (frame == 90) {
                // Right is released before left is pressed, so the two directions are never held
                // together.
                pad::notify(pad::observers(), pad::right, false);
                pad::notify(pad::observers(), pad::left, true);
            }
            tick();
        }
        // Left is released after the last tick, so no direction stays held into the inspection or
        // the next case.
        pad::notify(pad::observers(), pad::left, false);
    }

    // Checks the position and linear velocity of every body in the level node's Box2D world, then
    // the running scene's node tree, then the follow camera.
    void expectEveryPositionFinite() {
        for (const b2Body* body = node->getWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y));
            EXPECT_TRUE(std::isfinite(body->GetLinearVelocity().x) && std::isfinite(body->GetLinearVelocity().y));
        }
        gx::GxNode* away = nodeAwayFromTheStage(gx::GxDirector::sharedDirector()->getRunningScene());
        EXPECT_EQ(away, nullptr) << "a node at a position that is not a number";
        // A missing camera is a fatal failure here; it returns from this helper before the
        // camera's position is read.
        ASSERT_NE(camera(), nullptr);
        EXPECT_TRUE(isFinite(camera()->getPosition()));
    }
};

class StageValuesTest : public RunningStageWorld, public ::testing::WithParamInterface<ValueCase> {};

// Whatever number a level document gives a level object, the stage stays a place: every body and
// every node keeps a finite position while the hero falls, lands, walks and jumps inside the object.
TEST_P(StageValuesTest, ARunningStageKeepsEveryPositionFinite) {
    // Example: LVCameraInfo with key scale and value "nan" yields the camera record with scale
    // "nan" while centerX stays 0.5.
    const ValueCase& example = GetParam();
    json values = example.info.usualValues;
    values[example.info.key] = example.value;
    // Hero three 32-point units up from the origin, so it starts in the air and falls first.
    json hero = heroNode(0.0f, 3.0f * 32.0f);
    // A floor, plus a crate named crate at (96, 64), which kRotation targets by that name.
    std::vector<json> nodes = {floorNode(0.0f, -20.0f, 20.0f), crateNode("crate", 3.0f * 32.0f, 2.0f * 32.0f)};
    // The character info belongs to the hero, so it becomes the hero node's ClassRepresentation
    // instead of a separate object.
    if (example.info.tag == oruk::sprites::character::kTag) {
        hero["CustomClassInfo"]["ClassRepresentation"] = values;
    } else {
        // Around the hero from its first frame to its last.
        json object = objectNode("object", example.info.tag, 0.0f, 1.0f * 32.0f, example.info.infoClass, values);
        // A scale of 3 in both directions enlarges the 1 by 1 block so it covers the hero's path
        // through the whole run.
        object["TextureProperties"]["Scale"] = json::array({3, 3});
        nodes.push_back(object);
    }
    nodes.push_back(hero);
    writeStage(nodes);
    // startStage gives null when the level node cannot be created; the case stops there.
    ASSERT_NE(startStage(), nullptr);
    // Without a hero, the pad script would move nothing and the case would prove little.
    ASSERT_NE(node->getHero(), nullptr);

    playTwoSeconds();
    expectEveryPositionFinite();
}

// Names like LVCharacterStateInfo_friction_Largest. Each key appears once per class, so every name
// is unique and holds only letters and underscores.
INSTANTIATE_TEST_SUITE_P(EveryNumericKey, StageValuesTest, ::testing::ValuesIn(valueCases()),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.info.infoClass) + "_" + info.param.info.key + "_" +
                                    info.param.valueName;
                         });

// Where a document value sits: the level document's root (its parallaxes too), the crate's node or its
// fixture, the joint that ties the crate to its partner, the ramp (a bezier whose path the partner may
// follow), or the hero's sprite in its sheet document.
enum class Place { Level, Crate, CrateFixture, Partner, Joint, Ramp, HeroSheet };

// One value of a document at a key path (a JSON pointer) under its place.
struct DocumentValue {
    Place place;
    const char* key;
    // May be a JSON string, a number, a boolean or a whole object or array, as the key path
    // requires.
    json value;
};

// name serves as the test name and also becomes part of the case's own sheet file name.
struct DocumentCase {
    const char* name;
    std::vector<DocumentValue> values;
};

// Prints only the case name. The values are JSON and would make messages long.
void PrintTo(const DocumentCase& example, std::ostream* out) {
    *out << example.name;
}

// A triangle of level points, as a fixture or a tile lists it.
json triangle(const char* a, const char* b, const char* c) {
    return json::array({a, b, c});
}

// A backdrop scrolling on by itself at the speed, carrying the crate at the ratios.
json scrollingBackdrop(const json& speed, const json& ratioX, const json& ratioY) {
    // SpriteName refers to the crate node, so the backdrop carries the level's crate. The ratios
    // are taken as JSON, so they can be numbers or text.
    const json crate = {{"SpriteName", "crate"}, {"RatioX", ratioX}, {"RatioY", ratioY}};
    return json::array({{{"UniqueName", "backdrop"}, {"ZOrder", -1}, {"ContinuousScrolling", true}, {"Direction", 0},
                         {"Speed", speed}, {"Sprites", json::array({crate})}}});
}

// Several cases set keys together so the extreme value is really used. MotorTorqueNaN enables the
// motor and gives it a speed. The pulley cases give both ground anchors. The path cases make the
// ramp a path and give the partner PathProperties naming ramp, so the partner follows it.
std::vector<DocumentCase> documentCases() {
    // Vertices at ±1e37 keep each coordinate finite in float while spanning about 2e37.
    // PolygonHuge and TileHuge share it.
    const json hugeTriangle = triangle("{-1e37,-1e37}", "{1e37,-1e37}", "{0,1e37}");
    return {
        // Fixture shapes and materials.
        {"BoxWidthHuge", {{Place::CrateFixture, "/LVWidth", "1e38"}}},
        {"BoxHeightInfinite", {{Place::CrateFixture, "/LVHeight", "inf"}}},
        {"BoxOffsetHuge", {{Place::CrateFixture, "/LVShapePositionOffset", "{1e38,0}"}}},
        {"TinyBoxFarFromItsBody",
         {{Place::CrateFixture, "/LVWidth", "0"}, {Place::CrateFixture, "/LVHeight", "0"},
          {Place::CrateFixture, "/LVShapePositionOffset", "{320,224}"}}},
        {"CircleHuge", {{Place::CrateFixture, "/IsCircle", true}, {Place::CrateFixture, "/LVWidth", "1e38"}}},
        {"CircleNaN", {{Place::CrateFixture, "/IsCircle", true}, {Place::CrateFixture, "/LVWidth", "nan"}}},
        {"PolygonHuge", {{Place::CrateFixture, "/Fixture", json::array({hugeTriangle})}}},
        {"DensityInfinite", {{Place::CrateFixture, "/Density", "inf"}}},
        {"FrictionNegative", {{Place::CrateFixture, "/Friction", "-60"}}},
        {"FrictionNaN", {{Place::CrateFixture, "/Friction", "nan"}}},
        {"RestitutionLargest", {{Place::CrateFixture, "/Restitution", "3.4e38"}}},
        // Bodies.
        {"ScaleHuge", {{Place::Crate, "/TextureProperties/Scale", "{1e38,1e38}"}}},
        {"PositionHuge", {{Place::Crate, "/TextureProperties/Position", "{1e38,0}"}}},
        {"GravityScaleLargest", {{Place::Crate, "/PhysicProperties/GravityScale", "3.4e38"}}},
        {"GravityScaleNaN", {{Place::Crate, "/PhysicProperties/GravityScale", "nan"}}},
        {"LinearVelocityInfinite", {{Place::Crate, "/PhysicProperties/LinearVelocity", "{inf,0}"}}},
        {"LinearVelocityNaN", {{Place::Crate, "/PhysicProperties/LinearVelocity", "{nan,nan}"}}},
        {"AngularVelocityInfinite", {{Place::Crate, "/PhysicProperties/AngularVelocity", "inf"}}},
        {"AngularVelocityNaN", {{Place::Crate, "/PhysicProperties/AngularVelocity", "nan"}}},
        {"LinearDampingNegative", {{Place::Crate, "/PhysicProperties/LinearDamping", "-60"}}},
        {"LinearDampingNaN", {{Place::Crate, "/PhysicProperties/LinearDamping", "nan"}}},
        {"AngularDampingNegative", {{Place::Crate, "/PhysicProperties/AngularDamping", "-60"}}},
        {"AngularDampingNaN", {{Place::Crate, "/PhysicProperties/AngularDamping", "nan"}}},
        // The world.
        {"GravityLargest", {{Place::Level, "/Gravity", "{0,-3.4e38}"}}},
        {"GravityNaN", {{Place::Level, "/Gravity", "{nan,nan}"}}},
        {"BoundariesNaN", {{Place::Level, "/WBInfo", {{"WBRect", "{{-100,-100},{nan,600}}"}}}}},
        // Joints.
        {"AnchorHuge", {{Place::Joint, "/AnchorA", "{1e38,0}"}}},
        {"MotorTorqueNaN",
         {{Place::Joint, "/EnableMotor", true}, {Place::Joint, "/MotorSpeed", "1"}, {Place::Joint, "/MaxTorque", "nan"}}},
        {"PrismaticAxisNaN", {{Place::Joint, "/Type", 2}, {Place::Joint, "/Axis", "{nan,0}"}}},
        {"PrismaticAxisInfinite", {{Place::Joint, "/Type", 2}, {Place::Joint, "/Axis", "{inf,1}"}}},
        {"PulleyGroundHuge",
         {{Place::Joint, "/Type", 3}, {Place::Joint, "/GroundAnchorRelativeA", "{1e38,-64}"},
          {Place::Joint, "/GroundAnchorRelativeB", "{0,-64}"}}},
        {"PulleyRatioLargest",
         {{Place::Joint, "/Type", 3}, {Place::Joint, "/GroundAnchorRelativeA", "{0,-64}"},
          {Place::Joint, "/GroundAnchorRelativeB", "{0,-64}"}, {Place::Joint, "/Ratio", "3.4e38"}}},
        {"WeldFrequencyInfinite", {{Place::Joint, "/Type", 6}, {Place::Joint, "/Frequency", "inf"}}},
        // Beziers and paths.
        {"TileHuge", {{Place::Ramp, "/PhysicsProperties/TileVertices", json::array({hugeTriangle})}}},
        {"CurveHuge", {{Place::Ramp, "/Curves/0/EndPoint", "{1e38,300}"}}},
        {"DynamicTinyTileFarFromItsBody",
         {{Place::Ramp, "/PhysicsProperties/Type", 2}, {Place::Ramp, "/PhysicsProperties/Density", 1},
          {Place::Ramp, "/PhysicsProperties/TileVertices",
           json::array({triangle("{320,96}", "{320.32,96}", "{320,95.68}")})}}},
        {"PathNaN",
         {{Place::Ramp, "/TextureProperties/IsPath", true}, {Place::Ramp, "/Curves/0/EndPoint", "{nan,300}"},
          {Place::Partner, "/PathProperties", {{"PathName", "ramp"}, {"PathStartAtLaunch", true}, {"PathSpeed", 1}}}}},
        {"PathInfinite",
         {{Place::Ramp, "/TextureProperties/IsPath", true}, {Place::Ramp, "/Curves/0/EndPoint", "{inf,300}"},
          {Place::Partner, "/PathProperties", {{"PathName", "ramp"}, {"PathStartAtLaunch", true}, {"PathSpeed", 1}}}}},
        // Parallaxes moving a body, or carrying one placed beyond reach.
        {"ParallaxSpeedLargest", {{Place::Level, "/PARALLAX_INFO", scrollingBackdrop("3.4e38", 1, 1)}}},
        {"ParallaxSpeedNaN", {{Place::Level, "/PARALLAX_INFO", scrollingBackdrop("nan", 1, 1)}}},
        {"ParallaxRatioLargest", {{Place::Level, "/PARALLAX_INFO", scrollingBackdrop(10, "3.4e38", 1)}}},
        {"ParallaxRatioNaN", {{Place::Level, "/PARALLAX_INFO", scrollingBackdrop(10, 1, "nan")}}},
        {"ParallaxSpriteFarRight",
         {{Place::Crate, "/TextureProperties/Position", "{1e38,0}"},
          {Place::Level, "/PARALLAX_INFO", scrollingBackdrop(10, 1, 1)}}},
        {"ParallaxSpriteFarLeft",
         {{Place::Crate, "/TextureProperties/Position", "{-3.4e38,0}"},
          {Place::Level, "/PARALLAX_INFO", scrollingBackdrop(10, 1, 1)}}},
        {"ParallaxSpriteFarDown",
         {{Place::Crate, "/TextureProperties/Position", "{0,1e38}"},
          {Place::Level, "/PARALLAX_INFO", scrollingBackdrop(10, 1, 1)}}},
        // The hero's sheet.
        {"HeroBodyHuge", {{Place::HeroSheet, "/ST_ComplexShapes/0/LVWidth", "1e38"}}},
        {"HeroBodyInfinite", {{Place::HeroSheet, "/ST_ComplexShapes/0/LVHeight", "inf"}}},
        {"HeroFootHuge", {{Place::HeroSheet, "/ST_ComplexShapes/1/LVWidth", "1e38"}}},
        {"HeroSensorOffsetHuge", {{Place::HeroSheet, "/ST_ComplexShapes/2/LVShapePositionOffset", "{0,1e38}"}}},
        {"HeroDensityInfinite", {{Place::HeroSheet, "/ST_ComplexShapes/0/Density", "inf"}}},
    };
}

// A path along the floor's top, from the ramp's start to its end, with one tile under it.
json rampNode() {
    // A straight curve from (100, 300) to (200, 300) with its control points on its ends.
    // CurveHuge and the path cases edit its EndPoint at /Curves/0.
    const json curve = {{"StartPoint", {100, 300}}, {"StartControlPoint", {100, 300}},
                        {"EndControlPoint", {200, 300}}, {"EndPoint", {200, 300}}};
    // The ramp's physics sit under PhysicsProperties, not PhysicProperties as on the crates, and
    // the Ramp cases use that key.
    return {{"NodeType", "LVBezier"},
            {"TextureProperties", {{"UniqueName", "ramp"}, {"IsDrawable", true}, {"IsSimpleLine", true}}},
            {"Curves", json::array({curve})},
            {"PhysicsProperties",
             {{"Type", 0}, {"Friction", 0.5}, {"TileVertices", json::array({triangle("{100,300}", "{200,300}", "{200,280}")})}}}};
}

class StageDocumentValuesTest : public RunningStageWorld, public ::testing::WithParamInterface<DocumentCase> {
protected:
    // The hero's body as the game's sheet gives it: dynamic, turning on no axis, with the sheet's fixtures.
    static json heroSheetPhysics() {
        // The Hero sheet cases edit entries 0, 1 and 2 of ST_ComplexShapes under this object.
        return {{"Type", 2}, {"FixedRot", true}, {"GravityScale", 1}, {"IsBullet", true}, {"LinearVelocity", {0, 0}},
                {"ST_ComplexShapes", heroFixtures()}};
    }
};

// Whatever number a stage or sheet document gives a place, a size, a material, the world or a joint on
// their way to Box2D, the stage runs and stays a place: every body and node keeps a finite position.
TEST_P(StageDocumentValuesTest, ARunningStageKeepsEveryPositionFinite) {
    // Crate at (96, 64) and partner at (160, 64), two points apart along x.
    json crate = crateNode("crate", 3.0f * 32.0f, 2.0f * 32.0f);
    json partner = crateNode("partner", 5.0f * 32.0f, 2.0f * 32.0f);
    // One joint named tie of Type 1 between crate and partner, with both anchors at the origin.
    // The Joint cases overwrite its Type and add their own keys.
    json levelKeys = {{"JOINTS_INFO", json::array({{{"UniqueName", "tie"}, {"Type", 1}, {"ObjectA", "crate"},
                                                     {"ObjectB", "partner"}, {"AnchorA", {0, 0}}, {"AnchorB", {0, 0}}}})}};
    json ramp = rampNode();
    json heroPhysics = heroSheetPhysics();
    // Edits are applied in list order through JSON pointers into the chosen place. Missing object
    // keys are created, so a case can add keys the node did not have.
    for (const DocumentValue& value : GetParam().values) {
        json* place = nullptr;
        switch (value.place) {
        case Place::Level: place = &levelKeys; break;
        case Place::Crate: place = &crate; break;
        // The crate's first fixture, the one every CrateFixture case changes.
        case Place::CrateFixture: place = &crate["PhysicProperties"]["ST_ComplexShapes"][0]; break;
        case Place::Partner: place = &partner; break;
        case Place::Joint: place = &levelKeys["JOINTS_INFO"][0]; break;
        case Place::Ramp: place = &ramp; break;
        case Place::HeroSheet: place = &heroPhysics; break;
        }
        (*place)[json::json_pointer(value.key)] = value.value;
    }
    // A sheet document of the case's own: the sheets read stay cached for the rest of the process.
    const std::string sheetName = std::string("Character") + GetParam().name + ".sheet";
    // A copy of the character sheet, renamed and given the edited physics on its first sheet's
    // first sprite.
    json sheet = characterSheet();
    sheet["document"] = sheetName;
    sheet["sheets"][0]["sprites"][0]["physics"] = heroPhysics;
    writeCharacterSheet(sheet);
    json hero = heroNode(0.0f, 3.0f * 32.0f);
    // Points the hero at the case's own sheet, so it never reuses a sheet cached by an earlier
    // case.
    hero["STSceneName"] = sheetName;
    hero["PhysicProperties"] = {{"HandledByST", true}};
    // levelKeys is merged over the level root, so a Level case's PARALLAX_INFO replaces the empty
    // parallax passed here, and its Gravity or WBInfo replace the defaults.
    writeStage({floorNode(0.0f, -20.0f, 20.0f), crate, partner, ramp, hero}, json::array({emptyParallax()}), levelKeys);
    ASSERT_NE(startStage(), nullptr);
    ASSERT_NE(node->getHero(), nullptr);

    playTwoSeconds();
    expectEveryPositionFinite();
}

// Test names are the case names, for example CircleNaN.
INSTANTIATE_TEST_SUITE_P(EveryPhysicsValue, StageDocumentValuesTest, ::testing::ValuesIn(documentCases()),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
