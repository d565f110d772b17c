// The game's own art from the built bundle as the game takes it: the hero built from its sheet, with
// the fixtures and animations its code relies on, and every particle definition with its texture.
#include "engine/content/GxParticleSystemQuad.h"
#include "engine/content/GxTexture2D.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxLayer.h"
#include "game/Character.h"
#include "game/CharacterState.h"
#include "game/LevelObjectClasses.h"
#include "game/Passthru.h"
#include "levels/LVAnimationNode.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSettings.h"
#include "levels/LevelLoader.h"
#include "tests/tools/artkit/ArtFixtures.h"
#include "tests/tools/artkit/ResolutionWindow.h"
#include "tools/levelkit/LevelWriter.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace artkit::test {

namespace {

using nlohmann::json;
using oruk::sprites::character;

constexpr float kPointsPerMeter = 32.0f;

json stageSprite(const std::string& name, const char* document, const char* sheet, const char* sprite, int tag,
                 json position, json scale) {
    return {{"NodeType", "LVSprite"},
            {"UniqueName", name},
            {"STSceneName", document},
            {"STSheetName", sheet},
            {"STSpriteName", sprite},
            {"SheetImage", std::string(sheet) + ".png"},
            {"TextureProperties", {{"Tag", tag}, {"Position", position}, {"Scale", scale}}},
            {"PhysicProperties", {{"HandledByST", true}}}};
}

// A stage built from the bundle's sheets as the stages place their sprites: the hero from
// "Character.sheet", built by the game's own sprite class, over a block of the first world, and the
// one-way platforms of "Machines.sheet".
class StageFromTheSheets : public ::testing::Test {
protected:
    void SetUp() override {
        json heroNode = stageSprite(character::kUniqueName, "Character.sheet", "character", "hero.png", character::kTag,
                                {240, 100}, {1, 1});
        heroNode["CustomClassInfo"] = {{"ClassName", "LVCharacterInfo"}, {"ClassRepresentation", {{"life", 1}}}};
        const json floor = stageSprite("floor", "World1.sheet", "world1", "grass-block.png", 0, {240, 250}, {4, 1});
        const json oneWay = stageSprite("oneway", "Machines.sheet", "machines", "oneway.png", 0, {100, 150}, {1, 1});
        const json longOneWay =
            stageSprite("oneway-long", "Machines.sheet", "machines", "oneway-long.png", 0, {380, 150}, {1, 1});
        const json level = {{"NODES_INFO", json::array({{{"NodeType", "LVLayer"},
                                                         {"UniqueName", "main"},
                                                         {"Children", json::array({floor, heroNode, oneWay, longOneWay})}}})}};
        std::string error;
        ASSERT_TRUE(levelkit::writeLevelDocument(level, {}, folder.file("hero.plist"), &error)) << error;

        settings = LVSettings::sharedInstance();
        saved = {settings->pointsPerMeter, settings->deviceCode, settings->hdSuffix, settings->hd2Suffix,
                 settings->convertRatio()};
        savedHeroCreators = LVCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(character::kTag);
        LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(
            oruk::sprites::creatorsOf<character>().creator, oruk::sprites::creatorsOf<character>().batchCreator,
            character::kTag);
        ASSERT_TRUE(window.open(GX_BUNDLE_DIR, kResolutionClasses[0]));
        levelNode = gx::GxLayer::create();
        levelNode->retain();
        loader = new LevelLoader(folder.file("hero.plist"));
        ASSERT_TRUE(loader->addObjectsToWorld(world.get(), levelNode));
        hero = dynamic_cast<character*>(loader->spriteWithUniqueName(character::kUniqueName));
        ASSERT_NE(hero, nullptr);
    }

    void TearDown() override {
        if (loader != nullptr) {
            loader->release();
        }
        if (levelNode != nullptr) {
            levelNode->cleanup();
            levelNode->removeAllChildrenWithCleanup(true);
            levelNode->release();
        }
        gx::GxPoolManager::sharedPoolManager()->pop();
        world.reset();
        LVCustomSpriteMgr::sharedInstance()->registerCustomSpriteClassForTag(
            savedHeroCreators.creator, savedHeroCreators.batchCreator, character::kTag);
        // The level document set these; they go back to what the other tests found.
        settings->setWorld(nullptr);
        settings->pointsPerMeter = saved.pointsPerMeter;
        settings->deviceCode = saved.deviceCode;
        settings->hdSuffix = saved.hdSuffix;
        settings->hd2Suffix = saved.hd2Suffix;
        settings->setConvertRatio(saved.convertRatio);
    }

    b2Fixture* heroFixture(const char* name) { return hero->fixtureNamed(name); }

    FixtureDirectory folder;
    struct SavedSettings {
        float pointsPerMeter;
        int deviceCode;
        std::string hdSuffix;
        std::string hd2Suffix;
        gx::GxPoint convertRatio;
    };

    LVSettings* settings = nullptr;
    SavedSettings saved{};
    LVCustomSpriteCreators savedHeroCreators;
    ResolutionWindow window;
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    gx::GxLayer* levelNode = nullptr;
    LevelLoader* loader = nullptr;
    character* hero = nullptr;
};

TEST_F(StageFromTheSheets, HeroStandsOnItsPicturesBottomEdge) {
    // The game shapes "body", "foot" and "sensor" from the sheet's body box; it finds all three.
    ASSERT_TRUE(hero->isReady());
    EXPECT_TRUE(heroFixture(character::kSensorFixture)->IsSensor());
    EXPECT_FALSE(heroFixture(character::kBodyFixture)->IsSensor());
    EXPECT_FALSE(heroFixture(character::kFootFixture)->IsSensor());

    // The foot is what the hero stands on, and its trail starts at the picture's bottom edge: the
    // lowest point of the foot is that edge, so the drawn feet touch the ground.
    const auto* foot = static_cast<const b2CircleShape*>(heroFixture(character::kFootFixture)->GetShape());
    const float pictureBottom = -hero->getContentSize().height / 2.0f / kPointsPerMeter;
    EXPECT_NEAR(foot->m_p.y - foot->m_radius, pictureBottom, 0.01f);
    EXPECT_NEAR(foot->m_p.x, 0.0f, 0.001f);
}

TEST_F(StageFromTheSheets, HeroPlaysEveryAnimationOfItsTablesAndTheSequencesEnd) {
    for (int mode : {0, 1}) {
        for (const auto& [index, entry] : oruk::characterAnimations(mode)) {
            SCOPED_TRACE(entry.name);
            hero->prepareAnimationNamed(entry.name, entry.document);
            ASSERT_NE(hero->LVSprite::animation(), nullptr);
            EXPECT_EQ(hero->LVSprite::animation()->uniqueName(), entry.name);
            // Death, victory and appearance end in the callbacks that move the game on.
            if (index == oruk::character::state::deathAnimation || index == oruk::character::state::victoryAnimation ||
                index == oruk::character::state::respawnAnimation) {
                EXPECT_FALSE(hero->LVSprite::animation()->loops());
            }
        }
    }
}

TEST_F(StageFromTheSheets, OneWayPlatformsHoldWhatLandsOnTheirSlab) {
    // A body slower than the passing speed stands on a one-way platform only where it touches more
    // than the top height above the platform's middle; from below it passes.
    for (const char* name : {"oneway", "oneway-long"}) {
        SCOPED_TRACE(name);
        LVSprite* platform = loader->spriteWithUniqueName(name);
        ASSERT_NE(platform, nullptr);
        ASSERT_NE(platform->getBody(), nullptr);
        b2Fixture* first = platform->getBody()->GetFixtureList();
        ASSERT_NE(first, nullptr);
        b2AABB slab = first->GetAABB(0);
        for (b2Fixture* part = first->GetNext(); part != nullptr; part = part->GetNext()) {
            slab.Combine(part->GetAABB(0));
        }
        const float origin = platform->getBody()->GetPosition().y;
        EXPECT_GT(slab.upperBound.y - origin, oruk::sprites::passthru::kTopHeight);
        EXPECT_LT(slab.lowerBound.y - origin, oruk::sprites::passthru::kTopHeight);
    }
}

// Every definition the bundle holds, the hero's trail among them, loads with its texture at each
// resolution class, as a level object asks for it: "Particles/" + name + ".plist".
class ParticleDefinitions : public ::testing::TestWithParam<ResolutionClass> {
protected:
    void SetUp() override { ASSERT_TRUE(window.open(GX_BUNDLE_DIR, GetParam())); }
    void TearDown() override { gx::GxPoolManager::sharedPoolManager()->pop(); }

    ResolutionWindow window;
};

TEST_P(ParticleDefinitions, LoadWithTheirTexturesDrawnForTheClass) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GX_BUNDLE_DIR) + "/Particles")) {
        names.push_back("Particles/" + entry.path().filename().string());
    }
    ASSERT_NE(std::find(names.begin(), names.end(), character::kTrailParticles), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        gx::GxParticleSystemQuad* system = gx::GxParticleSystemQuad::create(name.c_str());
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        // Particle textures are drawn 32 points wide.
        EXPECT_EQ(system->getTexture()->getPixelsWide(), static_cast<unsigned>(32 * GetParam().scale));
        EXPECT_GT(system->getTotalParticles(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(ResolutionClasses, ParticleDefinitions, ::testing::ValuesIn(kResolutionClasses),
                         resolutionName);

}  // namespace

}  // namespace artkit::test
