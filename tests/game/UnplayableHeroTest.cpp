#include "tests/game/StageWorld.h"

#include "engine/core/GxResourceFailure.h"
#include "game/Character.h"
#include "game/NXLeveleditorNode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game_test {
namespace {

using nlohmann::json;

// The document told of a hero who cannot be played; nobody: he is played and nothing is told.
enum class AtFault { nobody, stage, sheet };

// The hero as the stage and his sheet give him: his scale in the stage, and his body from the stage's node
// or from the sheet ("HandledByST"), of a type or none at all.
struct HeroCase {
    const char* name;
    json scale;
    bool bodyInSheet;
    // Box2D's body type, 3 for none; null: the sheet gives the hero's picture no physics.
    json bodyType;
    // The document told, and what it is said to give the hero.
    AtFault document;
    const char* says;
};

void PrintTo(const HeroCase& example, std::ostream* out) { *out << example.name; }

class UnplayableHeroTest : public StageWorld, public ::testing::WithParamInterface<HeroCase> {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        gx::setResourceFailureHandler([this](const gx::ResourceFailure& failure) {
            // What the hero tells; the test sheet's trail picture, which no case is about, is missing.
            if (failure.problem.rfind("gives the hero ", 0) == 0) {
                told.push_back(failure);
            }
        });
    }
    void TearDown() override {
        gx::setResourceFailureHandler(nullptr);
        StageWorld::TearDown();
    }

    std::vector<gx::ResourceFailure> told;
};

// The stage's scale is judged as the stage wrote it, before the foot's round fixture evens the sprite's
// sides; the body is the document's that gives it.
TEST_P(UnplayableHeroTest, StaysStillAndTheDocumentAtFaultIsTold) {
    const HeroCase& example = GetParam();
    // A sheet document of the case's own: the sheets read stay cached for the rest of the process.
    const std::string sheetName = std::string("Character") + example.name + ".sheet";
    json sheet = characterSheet();
    sheet["document"] = sheetName;
    json hero = heroNode(0.0f, 3.0f * 32.0f);
    hero["STSceneName"] = sheetName;
    hero["TextureProperties"]["Scale"] = example.scale;
    const json physics = {{"Type", example.bodyType}, {"ST_ComplexShapes", heroFixtures()}};
    if (example.bodyInSheet) {
        hero["PhysicProperties"] = {{"HandledByST", true}};
        if (!example.bodyType.is_null()) {
            sheet["sheets"][0]["sprites"][0]["physics"] = physics;
        }
    } else {
        hero["PhysicProperties"] = physics;
    }
    writeCharacterSheet(sheet);
    writeStage({floorNode(0.0f, -10.0f, 10.0f), hero});
    ASSERT_NE(startStage(), nullptr);
    oruk::sprites::character* built = node->getHero();
    ASSERT_NE(built, nullptr);

    if (example.document == AtFault::nobody) {
        EXPECT_TRUE(built->isReady());
        EXPECT_TRUE(told.empty()) << told.front().file << " " << told.front().problem;
        return;
    }
    EXPECT_FALSE(built->isReady());
    ASSERT_EQ(told.size(), 1u);
    const std::string& file = told[0].file;
    const std::string document = example.document == AtFault::sheet ? sheetName : kStageFile;
    EXPECT_TRUE(file.size() >= document.size() && file.compare(file.size() - document.size(), document.size(),
                                                               document) == 0)
        << file;
    EXPECT_EQ(told[0].problem, std::string("gives the hero \"Acharacter\" ") + example.says);
    EXPECT_FALSE(told[0].recoverable);
}

constexpr AtFault kPlayed = AtFault::nobody;
constexpr AtFault kStage = AtFault::stage;
constexpr AtFault kSheet = AtFault::sheet;
constexpr const char* kNoBody = "no body to play with";
// Of a static body and of a kinematic one.
constexpr const char* kDoesNotMove[] = {"a body of type 0, which does not move: the hero's is dynamic (2)",
                                        "a body of type 1, which does not move: the hero's is dynamic (2)"};

INSTANTIATE_TEST_SUITE_P(
    Documents, UnplayableHeroTest,
    ::testing::Values(
        HeroCase{"SmallestScale", {0.5, 0.5}, true, 2, kPlayed, ""},
        HeroCase{"LargestScale", {2, 2}, false, 2, kPlayed, ""},
        HeroCase{"TooSmall", {0.4, 0.4}, true, 2, kStage,
                 "the scale {0.4,0.4}, where each side is played from 0.5 to 2"},
        HeroCase{"TooLarge", {2.5, 2.5}, true, 2, kStage,
                 "the scale {2.5,2.5}, where each side is played from 0.5 to 2"},
        HeroCase{"Flattened", {1, 0}, true, 2, kStage, "the scale {1,0}, where each side is played from 0.5 to 2"},
        HeroCase{"Mirrored", {-1, 1}, true, 2, kStage, "the scale {-1,1}, where each side is played from 0.5 to 2"},
        HeroCase{"StaticInSheet", {1, 1}, true, 0, kSheet, kDoesNotMove[0]},
        HeroCase{"KinematicInStage", {1, 1}, false, 1, kStage, kDoesNotMove[1]},
        HeroCase{"NoPhysicsInSheet", {1, 1}, true, nullptr, kSheet, kNoBody},
        HeroCase{"NoBodyInStage", {1, 1}, false, 3, kStage, kNoBody}),
    [](const ::testing::TestParamInfo<HeroCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
