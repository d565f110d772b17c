// The game's own worlds on the stages screen: each world's page names the badges, counted over it
// and the worlds before it, that open the next world (the final screen after the last), and its
// Next arrow answers only once they are earned.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXStagesLayer.h"
#include "tests/screens/FrontScreenFixture.h"

namespace screens_test {
namespace {

// The badges of a won stage.
struct WonStage {
    int id;
    bool atoms;
    bool time;
    bool molecule;
};

struct GateCase {
    const char* name;
    std::vector<WonStage> won;
    unsigned world;
    int badgesNeeded;
    bool nextEnabled;
};

void PrintTo(const GateCase& example, std::ostream* out) {
    *out << example.name;
}

// Time for the scene change's wait and the page's entry.
constexpr float kPageChangeSeconds = 0.5f;
// Inside every stage's time limit, and beyond every one.
constexpr int kQuickSeconds = 1;
constexpr int kSlowSeconds = 1000;
constexpr int kSomeScore = 100;

std::string unlockText(const std::string& language, int badges) {
    return (language == "fr" ? std::string("Monde suivant\u00a0: ") : std::string("Next world: ")) +
           std::to_string(badges) + " badges";
}

class WorldGateTest : public FrontScreenFixture,
                      public ::testing::WithParamInterface<std::tuple<GateCase, const char*>> {};

TEST_P(WorldGateTest, NextOpensOnceTheNamedBadgesAreEarned) {
    const GateCase& example = std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    launch(language);
    oruk::user& user = oruk::user::sharedUser();
    for (const WonStage& stage : example.won) {
        user.setScore(stage.id, kSomeScore);
        user.setTime(stage.id, stage.time ? kQuickSeconds : kSlowSeconds);
        user.setAllAtoms(stage.id, stage.atoms);
        user.setMolecules(stage.id, stage.molecule);
    }
    runningScene()->runAction(noxvale::NXActions::createShowStagesSceneAction(example.world));
    runSeconds(kPageChangeSeconds);
    auto* stages = running<noxvale::NXStagesLayer>();
    ASSERT_NE(stages, nullptr);
    EXPECT_STREQ(stages->getLabelBadgesUnlock()->getString(), unlockText(language, example.badgesNeeded).c_str());
    gx::extension::GxControlButton* next = stages->getButtonNext();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->getParent()->isVisible());
    EXPECT_EQ(next->isEnabled(), example.nextEnabled);
}

// World 1 won whole without a badge: its stages open, not the next world.
const std::vector<WonStage> kNoBadge{{101, false, false, false}, {102, false, false, false}, {103, false, false, false}};
const std::vector<WonStage> kTwoBadges{{101, true, true, false}, {102, false, false, false}};
const std::vector<WonStage> kThreeBadges{{101, true, false, false}, {102, false, true, false}, {103, false, false, true}};
const std::vector<WonStage> kEightBadges{{101, true, true, true}, {102, true, true, false}, {201, true, true, true}};
const std::vector<WonStage> kNineBadges{{101, true, true, true}, {102, true, true, true}, {201, true, true, true}};

INSTANTIATE_TEST_SUITE_P(
    Badges, WorldGateTest,
    ::testing::Combine(::testing::Values(GateCase{"WorldOneNoBadge", kNoBadge, 1, 3, false},
                                         GateCase{"WorldOneTwoBadges", kTwoBadges, 1, 3, false},
                                         GateCase{"WorldOneThreeBadges", kThreeBadges, 1, 3, true},
                                         GateCase{"LastWorldOneBadgeShort", kEightBadges, 2, 9, false},
                                         GateCase{"LastWorldItsBadges", kNineBadges, 2, 9, true}),
                       ::testing::Values("en", "fr")),
    [](const ::testing::TestParamInfo<std::tuple<GateCase, const char*>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

}  // namespace
}  // namespace screens_test
