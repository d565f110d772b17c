/*
 * Builds the hero's test world: the sprite sheet and level nodes are made as JSON, written with
 * the level kit into the test's resources, and loaded by a LevelLoader into a Box2D world and a
 * retained layer. SetUp writes the files before the application starts, then sets the shared level
 * settings, the world and the sprite creators; TearDown undoes these in reverse and restores the
 * plain sprite creator. rebuildWorld and buildLevel let one test load several levels in turn, and
 * frame and settle step them as the level node does.
 */
#include "tests/game/HeroWorld.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxLayer.h"
#include "game/Application.h"
#include "game/ContactListeners.h"
#include "game/GameSprite.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"
#include "tests/engine/content/ParticleFixtures.h"

#include <filesystem>
#include <fstream>

namespace game_test {

namespace {

using nlohmann::json;

json animation(const char* name, bool loop) {
    return {{"name", name},
            {"sheet", "hero"},
            {"delay", 0.1},
            {"loop", loop},
            {"repetitions", 1},
            {"frames", json::array({{{"sprite", "idle"}, {"delay", 1}}, {{"sprite", "pose"}, {"delay", 1}}})}};
}

}  // namespace

// The looping names are the states the hero's machine can stay in, so any of them can be asked for
// without the sheet lacking it.
json HeroWorld::characterSheet() {
    json animations = json::array();
    for (const char* name : {"jump", "fall", "jumpdouble", "run", "wait", "runpush", "JumpJetpack", "fallJetpack",
                             "runJetpack", "waitjetpack"}) {
        animations.push_back(animation(name, true));
    }
    // The sequences end once, so their callbacks run.
    for (const char* name : {"respawn", "death02", "victory"}) {
        animations.push_back(animation(name, false));
    }
    return {{"document", "Character.sheet"},
            {"sheets", json::array({{{"name", "hero"},
                                     {"image", "hero.png"},
                                     {"sprites", json::array({{{"name", "idle"}, {"size", {32, 64}}, {"color", {40, 120, 220, 255}}},
                                                              {{"name", "pose"}, {"size", {32, 64}}, {"color", {220, 120, 40, 255}}},
                                                              {{"name", "block"}, {"size", {32, 32}}, {"color", {90, 90, 90, 255}}}})}}})},
            {"animations", animations}};
}

namespace {

// The editor measures y down from the top of a 320-point window, so a node y of 96 points is
// written as 224. The scale is set with emplace so a Scale the caller passes in the texture (as
// blockNode does) is kept; the other texture keys are always overwritten.
json spriteNode(const std::string& name, const char* spriteName, float x, float y, json texture, json physics) {
    texture["Position"] = json::array({x, 320.0f - y});
    texture.emplace("Scale", json::array({1, 1}));
    texture["TextureOffset"] = json::array({0, 0});
    texture["IsDrawable"] = true;
    texture["Opacity"] = 1;
    return {{"NodeType", "LVSprite"},
            {"UniqueName", name},
            {"STSceneName", "Character.sheet"},
            {"STSheetName", "hero"},
            {"STSpriteName", spriteName},
            {"SheetImage", "hero.png"},
            {"TextureProperties", texture},
            {"PhysicProperties", physics}};
}

}  // namespace

// The world is handed to the shared level settings so sprites loaded afterwards make their bodies
// in it.
void HeroWorld::makeWorld() {
    world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    world->SetContactListener(&oruk::commons::contact::listeners::sharedListeners());
    world->SetContactFilter(nullptr);
    LVSettings::sharedInstance()->setWorld(world.get());
}

// The loader and the layer's sprites go, and the autorelease pool is popped, before the world is
// reset, so objects still pending in the pool are released while the world their bodies belong to
// still exists.
void HeroWorld::rebuildWorld() {
    loader->release();
    loader = nullptr;
    layer->removeAllChildrenWithCleanup(true);
    gx::GxPoolManager::sharedPoolManager()->pop();
    LVSettings::sharedInstance()->setWorld(nullptr);
    world.reset();
    makeWorld();
}

// The sheet and the trail particle file are written before startApplication so the application
// finds them in its resources.
void HeroWorld::SetUp() {
    GameApplicationTest::SetUp();
    ASSERT_TRUE(window.open(gx::GxSize(480, 320)));
    writeCharacterSheet(characterSheet());
    // The hero's trail: particles of size 8 shrinking to 4, drawn with the sheet's image.
    gx::testing::ParticleDefinition trail = gx::testing::gravityDefinition();
    trail["textureFileName"] = "hero.png";
    std::filesystem::create_directories(resourcePath("Particles"));
    // Writes the particle definition under the file name the game loads for the hero's trail.
    std::ofstream(resourcePath("Particles/particloruk.plist")) << gx::testing::particleDefinitionText(trail);
    oruk::application& game = startApplication();
    game.getContext().levelRunning = true;

    // A 1:1 convert ratio and the default points-per-metre keep node points and metres in the
    // fixed ratio the helpers below assume; a nonzero pause flag would stop the sprites.
    LVSettings* settings = LVSettings::sharedInstance();
    settings->setConvertRatio(gx::GxPoint(1, 1));
    settings->pointsPerMeter = LVSettings::kDefaultPointsPerMeter;
    settings->deviceCode = 0;
    settings->paused = false;
    makeWorld();
    LVCustomSpriteMgr* creators = LVCustomSpriteMgr::sharedInstance();
    // Any tag without its own creator becomes a plain game sprite; only the character's tag makes
    // a character.
    creators->setDefaultCustomSpriteClass(&createSprite<GameSprite<0, LVAbstractClass>>,
                                          &createBatchSprite<GameSprite<0, LVAbstractClass>>);
    creators->registerCustomSpriteClassForTag(&createSprite<oruk::sprites::character>,
                                              &createBatchSprite<oruk::sprites::character>, oruk::sprites::character::kTag);

    // Layer and audio node are retained so popping the autorelease pool between levels does not
    // free them; TearDown releases both.
    layer = gx::GxLayer::create();
    layer->retain();
    audioNode = noxvale::NXAudioNode::create();
    ASSERT_NE(audioNode, nullptr);
    audioNode->retain();
}

void HeroWorld::writeCharacterSheet(const json& sheet) {
    std::string error;
    // A failed write stops the test with the writer's own message.
    ASSERT_TRUE(levelkit::writeSheetDocument(sheet, resources, &error)) << error;
}

void HeroWorld::TearDown() {
    // Each member is checked for null because an assertion in SetUp can end it before these were
    // made.
    if (loader != nullptr) {
        loader->release();
        loader = nullptr;
    }
    if (layer != nullptr) {
        layer->cleanup();
        layer->removeAllChildrenWithCleanup(true);
        layer->release();
        layer = nullptr;
    }
    // The pool is drained after the layer's children are gone and before the world is reset, for
    // the same reason as in rebuildWorld.
    gx::GxPoolManager::sharedPoolManager()->pop();
    if (audioNode != nullptr) {
        audioNode->release();
        audioNode = nullptr;
    }
    LVSettings* settings = LVSettings::sharedInstance();
    settings->markedObjects()->removeAllObjects();
    settings->setWorld(nullptr);
    world.reset();
    // Both creators go back to the plain level sprite so the game's sprite classes do not leak
    // into later tests.
    LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                     &LVSprite::spriteWithDictionary);
    window.close();
    GameApplicationTest::TearDown();
}

// "foot" becomes a 32-point circle raised 16 points; any other name becomes a 32 × 64 box that is
// a sensor only when named "sensor". For {"body", "foot"} the result is one solid box and one
// circle, with no sensor.
json HeroWorld::heroFixtures(const std::vector<std::string>& names) {
    json shapes = json::array();
    for (const std::string& name : names) {
        json fixture = {{"Name", name}, {"LVShapePositionOffset", {0, 0}}, {"Friction", 0.5}, {"Density", 1}};
        if (name == "foot") {
            fixture["IsCircle"] = true;
            fixture["LVWidth"] = 32;
            fixture["LVShapePositionOffset"] = json::array({0, 16});
        } else {
            fixture["LVWidth"] = 32;
            fixture["LVHeight"] = 64;
            fixture["IsSensor"] = name == "sensor";
        }
        shapes.push_back(fixture);
    }
    return shapes;
}

json HeroWorld::blockNode(const std::string& name, float x, float y, float scaleX, float scaleY, int bodyType,
                          bool sensor) {
    json fixture = {{"Name", "block"}, {"LVShapePositionOffset", {0, 0}}, {"LVWidth", 32}, {"LVHeight", 32},
                    {"Friction", 0.5}, {"IsSensor", sensor}, {"Density", 1}};
    return spriteNode(name, "block", x, y, {{"Scale", {scaleX, scaleY}}},
                      {{"Type", bodyType}, {"ST_ComplexShapes", json::array({fixture})}});
}

// For floorNode(0, -10, 30): width 40, node x (-10 + 20) × 32 = 320 points, node y (0 - 0.5) × 32
// = -16 points, so the 1 m block scaled 40 × 1 has its top at 0 m.
json HeroWorld::floorNode(float top, float x0, float x1, const std::string& name) {
    const float width = x1 - x0;
    // A block is 1 m square; the floor is 1 m thick below its top.
    return blockNode(name, (x0 + width / 2.0f) * 32.0f, (top - 0.5f) * 32.0f, width, 1.0f, 0);
}

json HeroWorld::heroNode(float x, float y, const json& fixtures, float life) {
    json node = spriteNode(oruk::sprites::character::kUniqueName, "idle", x, y, {{"Tag", oruk::sprites::character::kTag}},
                           {{"Type", 2}, {"ST_ComplexShapes", fixtures}});
    node["CustomClassInfo"] = {{"ClassName", "LVCharacterInfo"}, {"ClassRepresentation", {{"life", life}}}};
    return node;
}

// Each call writes over hero.plist and makes a new loader; the returned hero is null when no node
// has the hero's unique name or that node was not built as a character.
oruk::sprites::character* HeroWorld::buildLevel(const std::vector<json>& nodes) {
    const json level = {{"Gravity", {0, -10}},
                        {"NODES_INFO", json::array({{{"NodeType", "LVLayer"},
                                                     {"UniqueName", "MainLayer"},
                                                     {"Children", json(nodes)}}})}};
    std::string error;
    const std::string path = resourcePath("hero.plist");
    EXPECT_TRUE(levelkit::writeLevelDocument(level, {}, path, &error)) << error;
    loader = new LevelLoader(path);
    // Gravity is created after the objects are added, from the level document's own gravity entry.
    EXPECT_TRUE(loader->addObjectsToWorld(world.get(), layer));
    loader->createGravity(world.get());
    auto* hero = dynamic_cast<oruk::sprites::character*>(loader->spriteWithUniqueName(oruk::sprites::character::kUniqueName));
    if (hero != nullptr) {
        // Without the scene's audio node the hero would have no node to play its sounds through.
        hero->setAudioNode(audioNode);
    }
    return hero;
}

oruk::sprites::character* HeroWorld::standingHero() {
    oruk::sprites::character* hero = buildLevel({floorNode(0.0f, -10.0f, 10.0f), heroNode(0.0f, 3.0f * 32.0f)});
    EXPECT_NE(hero, nullptr);
    if (hero != nullptr) {
        EXPECT_TRUE(settle(hero));
    }
    return hero;
}

void HeroWorld::frame(oruk::sprites::character* hero) {
    // The world step uses 8 velocity and 3 position iterations; the hero then reacts to the
    // contacts that step produced, and the update last advances its animations.
    world->Step(kStep, 8, 3);
    hero->step(kStep);
    hero->update(kStep);
}

// A limit of 0 runs no frame and only reports the current state; the final mayAct call gives true
// even when the hero became able on the last frame allowed.
bool HeroWorld::settle(oruk::sprites::character* hero, int frameLimit) {
    for (int count = 0; count < frameLimit && !hero->mayAct(); ++count) {
        frame(hero);
    }
    return hero->mayAct();
}

}  // namespace game_test
