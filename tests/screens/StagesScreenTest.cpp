/*
 * Checks the stages screen, which shows one world as a page of four stage tiles, against stored
 * player progress. Each test launches the game through the fixture, stores progress, and opens a
 * world's page. It then reads the page's tiles, badge icons, locks, page turners and labels
 * through their getters. Small helpers reduce a tile to a short string, so that each parameter
 * case states a whole page in a few values. Further tests start stages from a tile or through the
 * level action and check the loading screen, the reset of the checkpoint and clock, the final
 * screen after the last world, and scenes-file texts that do not fit the values the page gives
 * them.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/GxSprite.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXIconNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXStageNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/SettingsScreensFixture.h"

namespace screens_test {
namespace {

using gx::extension::GxControlButton;
using noxvale::NXIconNode;
using noxvale::NXStageNode;
using noxvale::NXStagesLayer;

// Prepared progress: nothing won, half of world 1, world 1 with six badges (what opens world 2),
// world 1 with two badges only, and every stage with every badge.
const std::vector<StageProgress> kNothing;
// Stage 101 won with the atoms badge only, and 102 won with no badge: the score total is 200 + 150
// = 350 and one badge is earned; stage 103 opens, 104 stays shut.
const std::vector<StageProgress> kWorldOneHalf{{101, 200, true, false, false}, {102, 150, false, false, false}};
// Stage 101 has all three badges, 102 atoms and time, 103 the molecule, 104 none: 3 + 2 + 1 = 6
// badges and 300 + 250 + 220 + 180 = 950 points.
const std::vector<StageProgress> kWorldOneDone{{101, 300, true, true, true},
                                               {102, 250, true, true, false},
                                               {103, 220, false, false, true},
                                               {104, 180, false, false, false}};
// Same scores as kWorldOneDone, so the total is still 950, but only 1 + 0 + 1 + 0 = 2 badges, too
// few for Next to answer.
const std::vector<StageProgress> kWorldOneFewBadges{{101, 300, true, false, false},
                                                    {102, 250, false, false, false},
                                                    {103, 220, false, false, true},
                                                    {104, 180, false, false, false}};
// Eleven stages (four in world 1, four in world 2, three in world 3), each with 400 points and all
// three badges: 11 × 400 = 4400 and 11 × 3 = 33, the totals the "Everything" cases expect.
std::vector<StageProgress> everything() {
    std::vector<StageProgress> all;
    for (int id : {101, 102, 103, 104, 201, 202, 203, 204, 301, 302, 303}) {
        all.push_back({id, 400, true, true, true});
    }
    return all;
}

// Tiles in page order; index 0 is the world's first stage, so a world's tile at index i holds
// stage world × 100 + i + 1 when it has one.
std::array<NXStageNode*, 4> tilesOf(NXStagesLayer* stages) {
    return {stages->getNodeStage01(), stages->getNodeStage02(), stages->getNodeStage03(), stages->getNodeStage04()};
}

// An earned badge: the icon's button is highlighted and shows its highlighted look, though disabled.
bool earnedLook(NXIconNode* icon) {
    // The icon's button is expected to be disabled whether or not the badge is earned, since
    // badges are only displayed, never pressed.
    GxControlButton* button = icon->getButton();
    const gx::extension::GxControlState look =
        icon->getState() ? gx::extension::GxControlStateHighlighted : gx::extension::GxControlStateNormal;
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getBackgroundSprite(), button->getBackgroundSpriteForState(look));
    // A failed EXPECT above is recorded but does not stop the helper; the return value alone
    // decides the letter badgesShown writes.
    return icon->getState() && button->isHighlighted();
}

// Badges as the icons show them: "A" atoms, "T" time, "M" molecule, "-" not earned or not shown.
std::string badgesShown(NXStageNode* tile) {
    auto shown = [](NXIconNode* icon, char earned) {
        // `&&` binds tighter than `?:`, so this is (not null and visible and earned) ? letter :
        // '-'; short-circuiting means earnedLook and its expectations only run for an icon that is
        // present and shown.
        return icon != nullptr && icon->isVisible() && earnedLook(icon) ? earned : '-';
    };
    return {shown(tile->getNodeAtom(), 'A'), shown(tile->getNodeTime(), 'T'), shown(tile->getNodeMolecule(), 'M')};
}

// What a tile shows between its name and its best score: its badges, "lock" for a shut stage, or
// nothing for a tile without a stage.
std::string tileShows(NXStageNode* tile) {
    std::string shown;
    // A tile for a stage keeps its icons visible even with no badge ("---"); only a tile without a
    // stage hides them all, so it gets no badge string.
    if (tile->getNodeAtom()->isVisible() || tile->getNodeTime()->isVisible() || tile->getNodeMolecule()->isVisible()) {
        shown += badgesShown(tile);
    }
    // A shut stage keeps its badge icons hidden and shows the lock, giving "lock"; an open stage
    // gives three badge characters; an empty tile gives "".
    if (tile->getSpriteLock()->isVisible()) {
        shown += "lock";
    }
    return shown;
}

// The page turners are hidden through their parent node, not the button itself, so shown means a
// parent exists and is visible; whether the button answers is checked apart with isEnabled.
bool containerShown(GxControlButton* button) {
    return button->getParent() != nullptr && button->getParent()->isVisible();
}

// One expected page. tilesEnabled and shown are indexed like tilesOf, shown holds tileShows
// strings, the four booleans give Next and Previous as shown and as answering, and score and
// badgesTotal are the exact label texts.
struct ProgressCase {
    const char* name;
    std::vector<StageProgress> progress;
    unsigned world;
    std::array<bool, 4> tilesEnabled;
    std::array<const char*, 4> shown;
    bool nextShown;
    bool nextEnabled;
    bool previousShown;
    bool previousEnabled;
    const char* score;
    const char* badgesTotal;
};

// gtest prints a parameter through PrintTo in failure messages; printing the name keeps messages
// readable instead of a byte dump of the struct.
void PrintTo(const ProgressCase& example, std::ostream* out) {
    *out << example.name;
}

class StagesProgressTest : public SettingsScreensFixture, public ::testing::WithParamInterface<ProgressCase> {};

// What a page shows of the stored progress: which tiles open, which badges shine, which stages show
// their lock, whether the page turners show and answer, and the player's totals.
TEST_P(StagesProgressTest, ThePageShowsTheStoredProgress) {
    const ProgressCase& example = GetParam();
    launch();
    // Progress is stored before the page is opened, so the page is built from it.
    storeProgress(example.progress);
    NXStagesLayer* stages = showStages(example.world);
    ASSERT_NE(stages, nullptr);
    const std::array<NXStageNode*, 4> tiles = tilesOf(stages);
    // ASSERT_NE stops the test before a null tile or lock sprite is used below; the streamed index
    // (1 to 4) names the failing tile.
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(tiles[index], nullptr);
        EXPECT_EQ(tiles[index]->getButton()->isEnabled(), example.tilesEnabled[index]) << "tile " << index + 1;
        ASSERT_NE(tiles[index]->getSpriteLock(), nullptr);
        EXPECT_EQ(tileShows(tiles[index]), example.shown[index]) << "tile " << index + 1;
    }
    // Next is shown in every case, even when disabled. Previous is hidden and disabled on world 1,
    // and shown and answering from world 2 on.
    EXPECT_EQ(containerShown(stages->getButtonNext()), example.nextShown);
    EXPECT_EQ(stages->getButtonNext()->isEnabled(), example.nextEnabled);
    EXPECT_EQ(containerShown(stages->getButtonPrevious()), example.previousShown);
    EXPECT_EQ(stages->getButtonPrevious()->isEnabled(), example.previousEnabled);
    // Back answers in every case, whatever the progress.
    EXPECT_TRUE(stages->getButtonBack()->isEnabled());
    EXPECT_STREQ(stages->getLabelScore()->getString(), example.score);
    EXPECT_STREQ(stages->getLabelBadgesTotal()->getString(), example.badgesTotal);
}

constexpr std::array<const char*, 4> kOnlyTheFirstOpen{"---", "lock", "lock", "lock"};
constexpr std::array<const char*, 4> kAllBadges{"ATM", "ATM", "ATM", "ATM"};

// The last argument names each instance after its case; gtest accepts only letters, digits and
// underscores in these names, and they must be unique, which the case names meet.
INSTANTIATE_TEST_SUITE_P(States, StagesProgressTest,
                         ::testing::Values(ProgressCase{"NothingPlayedWorldOne",
                                                        kNothing,
                                                        1,
                                                        {true, false, false, false},
                                                        kOnlyTheFirstOpen,
                                                        true,
                                                        false,
                                                        false,
                                                        false,
                                                        "Score 0",
                                                        "Badges 0"},
                                           ProgressCase{"NothingPlayedWorldTwo",
                                                        kNothing,
                                                        2,
                                                        {true, false, false, false},
                                                        kOnlyTheFirstOpen,
                                                        true,
                                                        false,
                                                        true,
                                                        true,
                                                        "Score 0",
                                                        "Badges 0"},
                                           ProgressCase{"WorldOneHalfDone",
                                                        kWorldOneHalf,
                                                        1,
                                                        {true, true, true, false},
                                                        {"A--", "---", "---", "lock"},
                                                        true,
                                                        false,
                                                        false,
                                                        false,
                                                        "Score 350",
                                                        "Badges 1"},
                                           ProgressCase{"WorldOneDoneWithBadges",
                                                        kWorldOneDone,
                                                        1,
                                                        {true, true, true, true},
                                                        {"ATM", "AT-", "--M", "---"},
                                                        true,
                                                        true,
                                                        false,
                                                        false,
                                                        "Score 950",
                                                        "Badges 6"},
                                           ProgressCase{"WorldOneDoneTooFewBadges",
                                                        kWorldOneFewBadges,
                                                        1,
                                                        {true, true, true, true},
                                                        {"A--", "---", "--M", "---"},
                                                        true,
                                                        false,
                                                        false,
                                                        false,
                                                        "Score 950",
                                                        "Badges 2"},
                                           ProgressCase{"WorldOneDoneWorldTwo",
                                                        kWorldOneDone,
                                                        2,
                                                        {true, false, false, false},
                                                        kOnlyTheFirstOpen,
                                                        true,
                                                        false,
                                                        true,
                                                        true,
                                                        "Score 950",
                                                        "Badges 6"},
                                           ProgressCase{"EverythingWorldOne",
                                                        everything(),
                                                        1,
                                                        {true, true, true, true},
                                                        kAllBadges,
                                                        true,
                                                        true,
                                                        false,
                                                        false,
                                                        "Score 4400",
                                                        "Badges 33"},
                                           ProgressCase{"EverythingWorldTwo",
                                                        everything(),
                                                        2,
                                                        {true, true, true, true},
                                                        kAllBadges,
                                                        true,
                                                        true,
                                                        true,
                                                        true,
                                                        "Score 4400",
                                                        "Badges 33"},
                                           ProgressCase{"EverythingWorldThree",
                                                        everything(),
                                                        3,
                                                        {true, true, true, false},
                                                        {"ATM", "ATM", "ATM", ""},
                                                        true,
                                                        true,
                                                        true,
                                                        true,
                                                        "Score 4400",
                                                        "Badges 33"}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

class StagesScreenTest : public SettingsScreensFixture {};

// The page's texts: the world's name, the badges the next world asks, each tile's stage and best
// score; the fields the page turners go by.
TEST_F(StagesScreenTest, ThePageNamesItsWorldAndStages) {
    launch();
    storeProgress(kWorldOneHalf);
    NXStagesLayer* stages = showStages(1);
    ASSERT_NE(stages, nullptr);
    // Texts come from the game's scenes data for world 1. The unlock label gives the six badges
    // that kWorldOneDone reaches.
    EXPECT_STREQ(stages->getLabelName()->getString(), "First Light");
    EXPECT_STREQ(stages->getLabelBadgesUnlock()->getString(), "Next world: 6 badges");
    const char* const names[] = {"Dawn Path", "Quiet Slope", "Bright Ridge", "High Wind"};
    // Best scores come from kWorldOneHalf; the unplayed stages 103 and 104 show "0".
    const char* const scores[] = {"200", "150", "0", "0"};
    const std::array<NXStageNode*, 4> tiles = tilesOf(stages);
    for (int index = 0; index < 4; ++index) {
        EXPECT_STREQ(tiles[index]->getLabelStageName()->getString(), names[index]);
        EXPECT_STREQ(tiles[index]->getLabelStageScore()->getString(), scores[index]);
        // Stage ids follow world × 100 + position: tile index 2 of world 1 holds 103.
        EXPECT_EQ(tiles[index]->getStageId(), 101 + index);
        EXPECT_EQ(tiles[index]->getWorld(), 1);
    }
    // World 1's neighbours: next is 2; previous and lowest are 0 here, and Previous answers to
    // nothing.
    EXPECT_EQ(stages->getHighestWorld(), 3u);
    EXPECT_EQ(stages->getLowestWorld(), 0u);
    EXPECT_EQ(stages->getNextWorld(), 2u);
    EXPECT_EQ(stages->getPreviousWorld(), 0u);
    EXPECT_FALSE(stages->isPreviousEnabled());
    // The first tile's button takes the focus and shows it highlighted on entry.
    EXPECT_EQ(stages->getFocusButton(), tiles[0]->getButton());
    EXPECT_TRUE(tiles[0]->getButton()->isHighlighted());
}

// A tile without a stage (world 3 has three) has nothing to start: it is disabled, shows no
// stage, and even a press sent to its button starts nothing.
TEST_F(StagesScreenTest, ATileWithoutAStageIsDisabledAndStartsNothing) {
    launch();
    storeProgress(everything());
    NXStagesLayer* stages = showStages(3);
    ASSERT_NE(stages, nullptr);
    // world 3 has stages 301 to 303 only, so the fourth tile carries stage id 0.
    NXStageNode* empty = stages->getNodeStage04();
    EXPECT_EQ(empty->getStageId(), 0);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(empty->getButton()->isEnabled());
    EXPECT_FALSE(empty->getLabelStageName()->isVisible());
    EXPECT_FALSE(empty->getLabelStageScore()->isVisible());
    EXPECT_FALSE(empty->getNodeAtom()->isVisible());

    // The press goes to a disabled button; after a full scene change the stages layer is still the
    // running one, and the user's world and stage are expected to be 3 and 0.
    touch(empty->getButton());
    runSeconds(kSceneChangeSeconds);
    EXPECT_EQ(running<NXStagesLayer>(), stages) << "no stage was asked for";
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), 3);
    EXPECT_EQ(oruk::user::sharedUser().getStage(), 0);
}

struct TileCase {
    const char* name;
    unsigned world;
    // Index into tilesOf; with `world` it gives `stage` as world × 100 + tile + 1, for example
    // world 3, tile 1 → 302.
    int tile;  // 0 to 3
    int stage;
    // Whether the loading screen is expected to show the help.
    bool help;
};

void PrintTo(const TileCase& example, std::ostream* out) {
    *out << example.name;
}

class StageTileTest : public SettingsScreensFixture, public ::testing::WithParamInterface<TileCase> {};

// A tile's button starts its stage afresh through the loading screen, which shows the help only
// for the game's first stage.
TEST_P(StageTileTest, ATileStartsItsStageAfresh) {
    const TileCase& example = GetParam();
    launch();
    storeProgress(everything());
    // A checkpoint, a clock and collected names are set to non-zero values first, so that the
    // fresh start below can be seen to clear them.
    oruk::user::sharedUser().setCheckpoint(example.stage, 7);
    oruk::context* play = oruk::application::sharedContext();
    ASSERT_NE(play, nullptr);
    play->elapsed = 42.0f;
    play->atomNames = {"atom1"};
    play->moleculeNames = {"molecule1"};
    NXStagesLayer* stages = showStages(example.world);
    ASSERT_NE(stages, nullptr);

    // The touch stores the world and stage at once, before the scene change has run.
    touch(tilesOf(stages)[example.tile]->getButton());
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), static_cast<int>(example.world));
    EXPECT_EQ(oruk::user::sharedUser().getStage(), example.stage);
    runSeconds(kSceneChangeSeconds);
    TestLoadingLayer* loading = runningLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->helpShown, example.help);
    // ASSERT stops the test before an empty builder would be called.
    ASSERT_TRUE(static_cast<bool>(loading->builder));
    // The stage is built only when the loading screen's builder runs; the checkpoint, elapsed
    // clock and name lists are reset by then.
    loading->builder();
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(example.stage), 0);
    EXPECT_EQ(play->elapsed, 0.0f);
    EXPECT_TRUE(play->atomNames.empty());
    EXPECT_TRUE(play->moleculeNames.empty());
}

INSTANTIATE_TEST_SUITE_P(Tiles, StageTileTest,
                         ::testing::Values(TileCase{"FirstStageWithHelp", 1, 0, 101, true},
                                           TileCase{"SecondStage", 1, 1, 102, false},
                                           TileCase{"FirstStageOfWorldTwo", 2, 0, 201, false},
                                           TileCase{"WorldThreeSecondTile", 3, 1, 302, false}),
                         [](const ::testing::TestParamInfo<TileCase>& info) { return info.param.name; });

struct LevelActionCase {
    const char* name;
    int stage;
    bool restart;
    bool withHelp;
    bool help;
    // Checkpoint and elapsed clock expected after the builder runs; they start at 3 and 12.0.
    int checkpoint;
    float clock;
};

void PrintTo(const LevelActionCase& example, std::ostream* out) {
    *out << example.name;
}

class LevelActionTest : public SettingsScreensFixture, public ::testing::WithParamInterface<LevelActionCase> {};

// A restart clears the saved checkpoint and the clock as the stage is built; a respawn keeps both.
// The help shows only when asked for on stage 101.
TEST_P(LevelActionTest, RestartAndHelpAsAsked) {
    const LevelActionCase& example = GetParam();
    launch();
    // No progress is stored here; the action is given the stage directly, so the tile's lock plays
    // no part.
    oruk::user::sharedUser().setCheckpoint(example.stage, 3);
    oruk::application::sharedContext()->elapsed = 12.0f;
    // The world is the stage's hundreds by integer division: 203 / 100 = 3, 101 / 100 = 1.
    runningScene()->runAction(noxvale::NXActions::createShowLevelSceneAction(example.stage / 100, example.stage,
                                                                             example.restart, example.withHelp));
    // The action stores the world and stage as soon as it runs, before the scene change has
    // passed.
    EXPECT_EQ(oruk::user::sharedUser().getWorld(), example.stage / 100) << "stored at once";
    EXPECT_EQ(oruk::user::sharedUser().getStage(), example.stage);
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(runningLoading(), nullptr);
    EXPECT_EQ(runningLoading()->helpShown, example.help);
    runningLoading()->builder();
    EXPECT_EQ(oruk::user::sharedUser().getCheckpoint(example.stage), example.checkpoint);
    EXPECT_EQ(oruk::application::sharedContext()->elapsed, example.clock);
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelActionTest,
                         ::testing::Values(LevelActionCase{"RestartFirstStageWithHelp", 101, true, true, true, 0, 0.0f},
                                           LevelActionCase{"RestartFirstStageNoHelp", 101, true, false, false, 0, 0.0f},
                                           LevelActionCase{"RestartOtherStageAsksHelp", 203, true, true, false, 0,
                                                           0.0f},
                                           LevelActionCase{"Respawn", 101, false, false, false, 3, 12.0f}),
                         [](const ::testing::TestParamInfo<LevelActionCase>& info) { return info.param.name; });

// Next on the highest world, once its badges are in, ends the game on the final screen.
TEST_F(StagesScreenTest, NextOnTheHighestWorldShowsTheFinalScreen) {
    launch();
    storeProgress(everything());
    NXStagesLayer* stages = showStages(3);
    ASSERT_NE(stages, nullptr);
    // World 3 is the highest world (getHighestWorld is 3), and with all 33 badges in, Next
    // answers.
    touch(stages->getButtonNext());
    runSeconds(kSceneChangeSeconds);
    EXPECT_NE(running<noxvale::NXFinalLayer>(), nullptr);
}

struct FormatCase {
    const char* name;
    // Key of the text under scenes → stages → messages, and also the name used to pick the label
    // checked.
    const char* member;
    const char* text;
};

void PrintTo(const FormatCase& example, std::ostream* out) {
    *out << example.name;
}

class StagesFormatTest : public SettingsScreensFixture, public ::testing::WithParamInterface<FormatCase> {};

// Texts of the scenes file that do not take the values the page gives them are shown as they
// stand, never used as formats.
TEST_P(StagesFormatTest, AFormatThatDoesNotFitItsValuesShowsAsItStands) {
    const FormatCase& example = GetParam();
    // The scenes data is edited before launch, so the launched game reads the replaced text. Each
    // casted entry is taken to be a dictionary along the path scenes → stages → messages.
    editScenes([&example](gx::GxDictionary* root) {
        auto* scenes = static_cast<gx::GxDictionary*>(root->objectForKey("scenes"));
        auto* stagesEntry = static_cast<gx::GxDictionary*>(scenes->objectForKey("stages"));
        auto* messages = static_cast<gx::GxDictionary*>(stagesEntry->objectForKey("messages"));
        messages->setObject(gx::GxString::create(example.text), example.member);
    });
    launch();
    // With kWorldOneDone the page has values to put into every text: the world's name, badges 6,
    // score 950, and stage 102's name and 250.
    storeProgress(kWorldOneDone);
    NXStagesLayer* stages = showStages(1);
    ASSERT_NE(stages, nullptr);
    const std::string member = example.member;
    // Picks the label named by the member. Any other member falls to the second tile's score
    // label, which the "labelStageScore" case uses.
    noxvale::NXLabelTTF* label = member == "labelName"           ? stages->getLabelName()
                                 : member == "labelBadgesUnlock" ? stages->getLabelBadgesUnlock()
                                 : member == "labelScore"        ? stages->getLabelScore()
                                 : member == "labelBadgesTotal"  ? stages->getLabelBadgesTotal()
                                 : member == "labelStageName"    ? stages->getNodeStage02()->getLabelStageName()
                                                                 : stages->getNodeStage02()->getLabelStageScore();
    // The label must hold the replaced text character for character, the specifiers included.
    EXPECT_STREQ(label->getString(), example.text);
}

// Each text carries specifiers that do not match the values the page gives that label: the wrong
// type, too many values, a write through a pointer, or a width taken from the values.
INSTANTIATE_TEST_SUITE_P(Texts, StagesFormatTest,
                         ::testing::Values(FormatCase{"NameAsNumber", "labelName", "World %d"},
                                           FormatCase{"UnlockAsText", "labelBadgesUnlock", "%s badges"},
                                           FormatCase{"ScoreTwoValues", "labelScore", "%d of %d"},
                                           FormatCase{"BadgesWritesThroughAPointer", "labelBadgesTotal", "%n badges"},
                                           FormatCase{"StageNameAsNumber", "labelStageName", "Stage %d"},
                                           FormatCase{"StageScoreWidthFromValues", "labelStageScore", "%*d"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
}  // namespace screens_test
