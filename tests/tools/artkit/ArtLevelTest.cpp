// A level whose sheet the art kit drew loads at each resolution class as the game loads it: the
// document at the bundle root, the sheet image of the class's folder, point frames made pixels by the
// content scale.
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTexture2D.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxLayer.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "tests/tools/artkit/ArtFixtures.h"
#include "tests/tools/artkit/ResolutionWindow.h"
#include "tools/artkit/ArtGroup.h"
#include "tools/artkit/GroupBuilder.h"
#include "tools/levelkit/LevelWriter.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

namespace artkit::test {

namespace {

using nlohmann::json;

// A tag no level uses, to read the registry's default creators back.
constexpr int kUnusedTag = -7001;

json probeSprite(const std::string& document) {
    const json texture = {{"Position", {240, 160}}, {"Scale", {1, 1}}, {"TextureOffset", {0, 0}}, {"IsDrawable", true}};
    return {{"NodeType", "LVSprite"}, {"UniqueName", "block"},       {"STSceneName", document},
            {"STSheetName", "probe"}, {"STSpriteName", "block.png"}, {"SheetImage", "probe.png"},
            {"TextureProperties", texture}, {"PhysicProperties", json::object()}};
}

class ArtLevelAtResolution : public ::testing::TestWithParam<ResolutionClass> {
protected:
    void SetUp() override {
        // The sheet document cache lives as long as the process: each run names its own document.
        document = "Probe-" + std::to_string(getpid()) + "-" + GetParam().name + ".sheet";
        const std::string folder = makeGroup(fixture, "probe", R"({"kind": "sheet", "document": ")" + document + "\"}");
        writeFile(folder + "/dot.svg", rectangleSvg(8, 8, "#6FE3E1"));
        writeFile(folder + "/block.svg", rectangleSvg(20, 10, "#E5484D"));
        buildGroup(readGroup(folder), fixture.file("bundle"));
        const json level = {{"ScenePreference", {{"SafeFrame", {480, 320}}}},
                            {"NODES_INFO", json::array({{{"NodeType", "LVLayer"},
                                                         {"UniqueName", "main"},
                                                         {"Children", json::array({probeSprite(document)})}}})}};
        std::string error;
        ASSERT_TRUE(levelkit::writeLevelDocument(level, {}, fixture.file("bundle/probe.plist"), &error)) << error;

        settings = LVSettings::sharedInstance();
        savedSettings = *settings;
        savedCreators = LVCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(kUnusedTag);
        LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                         &LVSprite::spriteWithDictionary);
        ASSERT_TRUE(window.open(fixture.file("bundle"), GetParam()));
    }

    void TearDown() override {
        if (loader != nullptr) {
            loader->release();
        }
        if (levelNode != nullptr) {
            levelNode->cleanup();
            levelNode->release();
        }
        // Sprites still waiting in the pool take their bodies out of the world before it goes.
        gx::GxPoolManager::sharedPoolManager()->pop();
        world.reset();
        LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(savedCreators.creator,
                                                                         savedCreators.batchCreator);
        settings->setWorld(nullptr);
        settings->pointsPerMeter = savedSettings.pointsPerMeter;
        settings->deviceCode = savedSettings.deviceCode;
        settings->hdSuffix = savedSettings.hdSuffix;
        settings->hd2Suffix = savedSettings.hd2Suffix;
        settings->setConvertRatio(savedSettings.convertRatio);
    }

    struct SavedSettings {
        float pointsPerMeter;
        int deviceCode;
        std::string hdSuffix;
        std::string hd2Suffix;
        gx::GxPoint convertRatio;
        SavedSettings& operator=(const LVSettings& from) {
            pointsPerMeter = from.pointsPerMeter;
            deviceCode = from.deviceCode;
            hdSuffix = from.hdSuffix;
            hd2Suffix = from.hd2Suffix;
            convertRatio = from.convertRatio();
            return *this;
        }
    };

    FixtureDirectory fixture;
    std::string document;
    LVSettings* settings = nullptr;
    SavedSettings savedSettings{};
    LVCustomSpriteCreators savedCreators;
    ResolutionWindow window;
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    gx::GxLayer* levelNode = nullptr;
    LevelLoader* loader = nullptr;
};

TEST_P(ArtLevelAtResolution, TakesTheSheetImageOfTheClassAndItsFramesInPixels) {
    levelNode = gx::GxLayer::create();
    levelNode->retain();
    loader = new LevelLoader("probe.plist");
    ASSERT_TRUE(loader->addObjectsToWorld(world.get(), levelNode));
    LVSprite* block = loader->spriteWithUniqueName("block");
    ASSERT_NE(block, nullptr);

    const int scale = static_cast<int>(GetParam().scale);
    // The sheet is 30 points wide and 10 high (block, 2 points, dot); each class's image is that times
    // its scale, so the texture's size tells which image the level took.
    ASSERT_NE(block->getTexture(), nullptr);
    EXPECT_EQ(block->getTexture()->getPixelsWide(), static_cast<unsigned>(30 * scale));
    EXPECT_EQ(block->getTexture()->getPixelsHigh(), static_cast<unsigned>(10 * scale));
    const gx::GxRect pixels = block->displayFrame()->getRectInPixels();
    EXPECT_FLOAT_EQ(pixels.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(pixels.size.width, 20.0f * scale);
    EXPECT_FLOAT_EQ(pixels.size.height, 10.0f * scale);
    EXPECT_FLOAT_EQ(block->getContentSize().width, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(ResolutionClasses, ArtLevelAtResolution, ::testing::ValuesIn(kResolutionClasses),
                         resolutionName);

}  // namespace

}  // namespace artkit::test
