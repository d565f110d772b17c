// A stage ends one way only. The hero walks onto the first sample stage's last flag and, in a frame
// around his win, the player restarts (the R key, a controller's Y, the pause panel's Restart), leaves
// by Exit, or the hero dies: a move before the win leaves the store as it was, shows no finish panel
// and starts the stage again or leaves it; a move after the win leaves the win's true finish stored.
// The progress reset on the pause panel's options ends the stage as well.
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/CharacterNotifications.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXFinishNode.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXPauseNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXStoryLayer.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace screens_test {
namespace {

using gx::extension::GxControlButton;
using gx::platform::GameController;
using gx::platform::GameControllers;
using gx::platform::GamepadElement;
using noxvale::NXLevelLayer;

constexpr int kFirstStage = 101;
constexpr int kControllerId = 3;
// The play's time as the victory begins: the win's whole seconds are 7.
constexpr float kPlayedSeconds = 7.5f;
// Longer than the victory, and than any ending's way to the next screen (a death's fade, the
// loading screen).
constexpr int kFrameLimit = 240;
// A press's click and its action are through, the panel shown.
constexpr int kPanelFrames = 3;

enum class Move { restartKey, controllerY, pauseRestart, pauseExit, death };

const char* moveName(Move move) {
    switch (move) {
        case Move::restartKey:
            return "RestartKey";
        case Move::controllerY:
            return "ControllerY";
        case Move::pauseRestart:
            return "PauseRestart";
        case Move::pauseExit:
            return "PauseExit";
        case Move::death:
            return "Death";
    }
    return "?";
}

struct EndingCase {
    Move move;
    // The move's frame counted from the win's: before it, in it (0, the move first) or after it.
    int offset;
};

std::string caseName(const EndingCase& example) {
    if (example.offset == 0) {
        return std::string(moveName(example.move)) + "InTheWinsFrame";
    }
    const int frames = example.offset < 0 ? -example.offset : example.offset;
    return std::string(moveName(example.move)) + std::to_string(frames) + (example.offset < 0 ? "Before" : "After");
}

void PrintTo(const EndingCase& example, std::ostream* out) { *out << caseName(example); }

oruk::context& playContext() {
    return *oruk::application::sharedContext();
}

// What the store holds of the first stage.
struct StageRecord {
    int score = 0;
    int time = 0;
    bool allAtoms = false;
    bool molecules = false;

    bool operator==(const StageRecord& other) const {
        return std::tie(score, time, allAtoms, molecules) ==
               std::tie(other.score, other.time, other.allAtoms, other.molecules);
    }
};

std::ostream& operator<<(std::ostream& out, const StageRecord& record) {
    return out << "score " << record.score << ", time " << record.time << ", atoms badge " << record.allAtoms
               << ", molecule badge " << record.molecules;
}

StageRecord storedRecord() {
    oruk::user& user = oruk::user::sharedUser();
    return {user.getScore(kFirstStage), user.getTime(kFirstStage), user.hasAllAtoms(kFirstStage),
            user.hasMolecules(kFirstStage)};
}

// The run left alone: the frames from the victory's start to the frame of the win, and what the
// win stores.
struct Reference {
    int victoryFrames = 0;
    StageRecord finish;
};

// What the frames after the move showed.
struct Aftermath {
    // On the stage, before its scene went.
    bool finishShown = false;
    bool loadingCame = false;
    bool stagesShown = false;
    // The stage built after the loading screen.
    NXLevelLayer* nextLevel = nullptr;
};

class LevelEndingTest : public LevelScreenFixture, public ::testing::WithParamInterface<EndingCase> {
protected:
    void TearDown() override {
        GameControllers::shared().clear();
        LevelScreenFixture::TearDown();
    }

    static bool movesOnThePausePanel(Move move) { return move == Move::pauseRestart || move == Move::pauseExit; }

    // The first stage entered and played to its victory's start, with the pause panel then opened
    // when asked; the level screen, or null.
    NXLevelLayer* playToTheVictory(bool paused) {
        launchOnWelcome();
        NXLevelLayer* level = enterStage(kFirstStage);
        if (level == nullptr || !walkOntoTheLastFlag(level)) {
            return nullptr;
        }
        playContext().elapsed = kPlayedSeconds;
        if (paused) {
            level->getButtonPause()->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
            runFrames(kPanelFrames);
        }
        return level;
    }

    // Measured once in the process for each way to the victory, in a game of its own; null when the
    // victory or the win did not come.
    const Reference* reference(bool paused) {
        static std::map<bool, Reference> references;
        const auto known = references.find(paused);
        if (known != references.end()) {
            return &known->second;
        }
        NXLevelLayer* level = playToTheVictory(paused);
        if (level == nullptr) {
            return nullptr;
        }
        noxvale::NXFinishNode* finish = level->getNodePause()->getNodeFinish();
        Reference measured;
        while (!finish->isVisible() && measured.victoryFrames < kFrameLimit) {
            runFrames(1);
            ++measured.victoryFrames;
        }
        measured.finish = storedRecord();
        const bool won = finish->isVisible();
        oruk::user::sharedUser().reset();
        endGame();
        keys = std::make_unique<AppDelegate>([] { return std::unique_ptr<gx::GxApplication>(); });
        std::srand(kParticleSeed);
        return won ? &references.emplace(paused, measured).first->second : nullptr;
    }

    void connectController() {
        controller = GameControllers::shared().connect(kControllerId);
        keys->controllerDidConnectNotification(gx::platform::HostNotification{});
    }

    // The pause panel's buttons are its menu's until the finish panel takes the menu's place.
    static GxControlButton* shownButton(noxvale::NXPauseNode* pause, GxControlButton* menuButton,
                                        GxControlButton* finishButton) {
        return pause->getNodeMenu()->isVisible() ? menuButton : finishButton;
    }

    void makeMove(Move move, NXLevelLayer* level) {
        noxvale::NXPauseNode* pause = level->getNodePause();
        noxvale::NXFinishNode* finish = pause->getNodeFinish();
        GxControlButton* pressed = nullptr;
        switch (move) {
            case Move::restartKey:
                keys->gxKeyUpdate(gx::platform::kKeyCodeR, true);
                keys->gxKeyUpdate(gx::platform::kKeyCodeR, false);
                break;
            case Move::controllerY:
                controller->setElementValue(GamepadElement::buttonY, 1.0f);
                controller->setElementValue(GamepadElement::buttonY, 0.0f);
                break;
            case Move::pauseRestart:
                pressed = shownButton(pause, pause->getButtonRestart(), finish->getButtonRestart());
                break;
            case Move::pauseExit:
                pressed = shownButton(pause, pause->getButtonExit(), finish->getButtonBack());
                break;
            case Move::death:
                // As the hero's death ends: the level stops, then the death is posted.
                playContext().levelRunning = false;
                oruk::postCharacterDieNotification();
                break;
        }
        if (pressed != nullptr) {
            pressed->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
        }
    }

    // Frames until the next screen is up (a stage built after the loading screen, or the stages
    // screen), at most the limit.
    Aftermath runOut(NXLevelLayer* level) {
        noxvale::NXFinishNode* finish = level->getNodePause()->getNodeFinish();
        Aftermath after;
        bool stageOnScreen = true;
        for (int frame = 0;; ++frame) {
            after.finishShown = after.finishShown || (stageOnScreen && finish->isVisible());
            after.loadingCame = after.loadingCame || running<noxvale::NXLoadingLayer>() != nullptr;
            after.stagesShown = running<noxvale::NXStagesLayer>() != nullptr;
            const bool stageAgain = after.loadingCame && running<NXLevelLayer>() != nullptr;
            if (stageAgain || after.stagesShown || frame == kFrameLimit) {
                after.nextLevel = stageAgain ? running<NXLevelLayer>() : nullptr;
                return after;
            }
            runFrames(1);
            stageOnScreen = stageOnScreen && running<NXLevelLayer>() != nullptr;
        }
    }

    GameController* controller = nullptr;
};

// Before the win, the move is the stage's ending; from the win on, the win is, and a move after it
// does what it does after any win.
TEST_P(LevelEndingTest, TheStageEndsOneWay) {
    const EndingCase& example = GetParam();
    const bool paused = movesOnThePausePanel(example.move);
    const Reference* undisturbed = reference(paused);
    ASSERT_NE(undisturbed, nullptr) << "the run left alone won";
    const int framesToTheMove = undisturbed->victoryFrames + example.offset - 1;
    ASSERT_GE(framesToTheMove, 0) << "the victory lasts " << undisturbed->victoryFrames << " frames";

    NXLevelLayer* level = playToTheVictory(paused);
    ASSERT_NE(level, nullptr) << "the victory began";
    const StageRecord before = storedRecord();
    if (example.move == Move::controllerY) {
        connectController();
    }
    runFrames(framesToTheMove);
    makeMove(example.move, level);
    const Aftermath after = runOut(level);

    const bool moveFirst = example.offset <= 0;
    if (moveFirst) {
        EXPECT_FALSE(after.finishShown) << "a win after the move showed the finish panel";
        EXPECT_EQ(storedRecord(), before) << "a win after the move was stored";
    } else {
        EXPECT_TRUE(after.finishShown) << "the win showed no finish panel";
        EXPECT_EQ(storedRecord(), undisturbed->finish) << "the win's true finish";
    }
    switch (example.move) {
        case Move::restartKey:
        case Move::controllerY:
        case Move::pauseRestart:
            ASSERT_NE(after.nextLevel, nullptr) << "the stage began again";
            EXPECT_LT(playContext().elapsed, 1.0f) << "with a full clock";
            EXPECT_LE(oruk::user::sharedUser().getCheckpoint(kFirstStage), 1) << "from the stage's start";
            break;
        case Move::pauseExit:
            EXPECT_TRUE(after.stagesShown) << "the stages screen came";
            break;
        case Move::death:
            if (moveFirst) {
                ASSERT_NE(after.nextLevel, nullptr) << "the stage was built again";
                EXPECT_EQ(playContext().elapsed, kPlayedSeconds) << "the clock kept";
            } else {
                ASSERT_FALSE(after.loadingCame) << "a death after the win built the stage again";
                EXPECT_TRUE(level->getNodePause()->getNodeFinish()->isVisible()) << "the finish panel stays";
            }
            break;
    }
}

// The progress reset, asked on the pause panel's options while the victory runs, ends the stage too:
// the win that would come before the story stores nothing in the emptied store and shows no finish.
TEST_F(LevelEndingTest, AWinAfterTheProgressResetIsNotTaken) {
    const Reference* undisturbed = reference(true);
    ASSERT_NE(undisturbed, nullptr) << "the run left alone won";
    // The options, the reset's question and its yes, each a press and its panel.
    constexpr int kResetFrames = 3 * kPanelFrames;
    ASSERT_GT(undisturbed->victoryFrames, kResetFrames) << "the victory lasts " << undisturbed->victoryFrames
                                                        << " frames: the reset cannot come before the win";

    NXLevelLayer* level = playToTheVictory(true);
    ASSERT_NE(level, nullptr) << "the victory began";
    const StageRecord before = storedRecord();
    noxvale::NXPauseNode* pause = level->getNodePause();
    noxvale::NXOptionsNode* options = pause->getNodeOptions();
    // The yes a few frames before the win: its click is through and the store emptied when the win comes.
    runFrames(undisturbed->victoryFrames - kResetFrames - 4);
    for (GxControlButton* button : {pause->getButtonOptions(), options->getButtonOptionsReset(),
                                    options->getNodeConfirm()->getButtonYes()}) {
        button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
        runFrames(kPanelFrames);
    }
    bool finishShown = false;
    for (int frame = 0; frame < kFrameLimit && running<noxvale::NXStoryLayer>() == nullptr; ++frame) {
        finishShown = finishShown || (running<NXLevelLayer>() == level && pause->getNodeFinish()->isVisible());
        runFrames(1);
    }
    EXPECT_NE(running<noxvale::NXStoryLayer>(), nullptr) << "the story came";
    EXPECT_FALSE(finishShown) << "a win after the reset showed the finish panel";
    EXPECT_EQ(storedRecord(), before) << "a win after the reset was stored";
    // The reset leaves no stage current: a win taken after it would be stored under none.
    oruk::user& user = oruk::user::sharedUser();
    EXPECT_EQ(user.getScore(user.getStage()), 0) << "a win after the reset was stored under stage " << user.getStage();
}

std::vector<EndingCase> everyMoveAroundTheWin() {
    std::vector<EndingCase> cases;
    for (Move move : {Move::restartKey, Move::controllerY, Move::pauseRestart, Move::pauseExit, Move::death}) {
        for (int offset : {-4, -1, 0, 1, 4}) {
            cases.push_back({move, offset});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AroundTheWin, LevelEndingTest, ::testing::ValuesIn(everyMoveAroundTheWin()),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return caseName(info.param); });

}  // namespace
}  // namespace screens_test
