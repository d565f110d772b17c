#pragma once

#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "tests/levels/FixtureDirectory.h"
#include "tools/levelkit/HeadlessLevelWindow.h"
#include "tools/levelkit/PropertyListValues.h"
#include "tools/levelkit/SheetWriter.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace levels::test {

// A 480 × 320 window, a sheet document "Items.sheet" with its image in a fixture folder, and a Box2D
// world handed to the level settings. Fixtures default to category 0 and mask 0, so the world clears
// its contact filter as the game's level node does. Teardown cleans the nodes up before the world goes.
class LevelWorldFixture : public ::testing::Test {
protected:
    // Sprites of the sheet "items", laid out left to right with one pixel between them:
    // crate {{0,0},{32,32}}, ball {{33,0},{16,16}}, spike {{50,0},{8,8}}, glow {{59,0},{8,8}}.
    static nlohmann::json sheetDescription() {
        using nlohmann::json;
        auto sprite = [](const char* name, int width, int height, json colour) {
            return json{{"name", name}, {"size", {width, height}}, {"color", colour}};
        };
        return {{"document", "Items.sheet"},
                {"sheets", json::array({{{"name", "items"},
                                         {"image", "items.png"},
                                         {"sprites", json::array({sprite("crate", 32, 32, {200, 40, 40, 255}),
                                                                  sprite("ball", 16, 16, {40, 200, 40, 255}),
                                                                  sprite("spike", 8, 8, {40, 40, 200, 255}),
                                                                  sprite("glow", 8, 8, {250, 250, 0, 255})})}},
                                        {{"name", "effects"},
                                         {"image", "effects.png"},
                                         {"sprites", json::array({sprite("spark", 4, 4, {255, 255, 255, 255}),
                                                                  sprite("flash", 6, 6, {255, 0, 255, 255})})}}})},
                {"animations",
                 json::array({{{"name", "blink"},
                               {"sheet", "items"},
                               {"delay", 0.5},
                               {"frames", json::array({{{"sprite", "crate"}, {"delay", 1}},
                                                       {{"sprite", "glow"},
                                                        {"delay", 2},
                                                        {"notifications", {{"sound", "ding"}}}}})}},
                              {{"name", "sparkle"},
                               {"sheet", "effects"},
                               {"delay", 1},
                               {"restoreOriginalFrame", true},
                               {"frames", json::array({{{"sprite", "spark"}}, {{"sprite", "flash"}}})}},
                              {{"name", "empty"}, {"sheet", "items"}, {"frames", json::array()}}})}};
    }

    void SetUp() override {
        ASSERT_TRUE(window.open(gx::GxSize(480, 320)));
        std::string error;
        ASSERT_TRUE(levelkit::writeSheetDocument(sheetDescription(), directory.path(), &error)) << error;
        // Animations name their sheet image without a folder.
        gx::GxFileUtils::sharedFileUtils()->addSearchPath(directory.path().c_str());
        settings = LVSettings::sharedInstance();
        settings->setConvertRatio(gx::GxPoint(1, 1));
        settings->pointsPerMeter = LVSettings::kDefaultPointsPerMeter;
        settings->deviceCode = 0;
        settings->paused = false;
        world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        world->SetContactFilter(nullptr);
        settings->setWorld(world.get());
        LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                         &LVSprite::spriteWithDictionary);
    }

    void TearDown() override {
        for (gx::GxNode* node : kept) {
            node->cleanup();
            node->release();
        }
        gx::GxPoolManager::sharedPoolManager()->pop();
        settings->markedObjects()->removeAllObjects();
        settings->setWorld(nullptr);
        world.reset();
        window.close();
    }

    // Keeps a node until teardown, which cleans it up before the world goes.
    template <typename Node>
    Node* keep(Node* node) {
        if (node != nullptr) {
            node->retain();
            kept.push_back(node);
        }
        return node;
    }

    std::string documentPath() const { return directory.file("Items.sheet"); }
    std::string imagePath(const char* image = "items.png") const { return directory.file(image); }

    // The dictionary of a JSON node description; released at teardown.
    gx::GxDictionary* dictionary(const nlohmann::json& description) {
        gx::GxDictionary* made = levelkit::newPropertyListDictionary(description);
        made->autorelease();
        return made;
    }

    // A free sprite of the sheet with its own texture properties and the given physics.
    nlohmann::json spriteNode(const char* name, const char* spriteName, nlohmann::json texture,
                              nlohmann::json physics) const {
        texture.emplace("Position", nlohmann::json::array({100, 100}));
        texture.emplace("Scale", nlohmann::json::array({1, 1}));
        texture.emplace("TextureOffset", nlohmann::json::array({0, 0}));
        texture.emplace("IsDrawable", true);
        texture.emplace("Opacity", 1);
        nlohmann::json node = {{"NodeType", "LVSprite"},
                               {"UniqueName", name},
                               {"STSceneName", documentPath()},
                               {"STSheetName", "items"},
                               {"STSpriteName", spriteName},
                               {"SheetImage", imagePath()},
                               {"TextureProperties", texture},
                               {"PhysicProperties", physics}};
        return node;
    }

    FixtureDirectory directory;
    levelkit::HeadlessLevelWindow window;
    LVSettings* settings = nullptr;
    std::unique_ptr<b2World> world;
    std::vector<gx::GxNode*> kept;
};

}  // namespace levels::test
