/*
 * Tests the hero's state machine. In the table tests, earlier updates bring a fresh machine to a
 * starting state, the jetpack, may-act, visibility and vertical velocity are set, and one update
 * runs. Each case then checks the resulting state, the audio node's character loop index and the
 * animation name. The sequence tests follow death and the last checkpoint through the machine
 * owned by the hero's walk observer. They check that each one stops input and the clock, that
 * neither overrides the other, and that each posts its notification once its animation plays out.
 */
#include "game/CharacterState.h"

#include "engine/core/GxNotificationCenter.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/CharacterNotifications.h"
#include "tests/game/HeroWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oruk::character::state;
using oruk::sprites::character;

// The inputs of one state-machine update.
struct Input {
    bool onGround;
    bool walking;
    bool doubleJump;
    bool takeOff;
    std::string runAnimation;
};

// Off the ground with nothing pressed and no run animation given.
const Input kAir{false, false, false, false, ""};
// This value is written to the audio node just before the checked update, so reading it back means
// the update chose no loop.
constexpr int kUntouched = -1;

struct TransitionCase {
    const char* name;
    std::vector<Input> before;  // brings a fresh machine to the starting state
    Input input;
    bool jetpack;
    bool mayAct;
    bool visible;
    float verticalVelocity;
    int expectedState;
    int expectedLoop;  // kUntouched when the update sets no loop
    const char* expectedAnimation;
};

// Gives gtest the case's name to print in failure messages, instead of the struct's bytes.
void PrintTo(const TransitionCase& transition, std::ostream* out) {
    *out << transition.name;
}

// From a fresh machine these inputs lead to wait, run and jump. kToJump is on the ground with
// takeOff set.
const Input kToWait{true, false, false, false, ""};
const Input kToRun{true, true, false, false, ""};
const Input kToJump{true, false, false, true, ""};

class StateTransition : public game_test::HeroWorld, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(StateTransition, ChoosesTheStateLoopAndAnimation) {
    const TransitionCase& transition = GetParam();
    character* hero = buildLevel({heroNode(0.0f, 100.0f)});
    ASSERT_NE(hero, nullptr);
    // The warm-up steps run with the hero able to act and visible; the case's own values apply
    // only to the checked update.
    hero->setMayAct(true);
    hero->setVisible(true);
    state machine(hero);
    for (const Input& step : transition.before) {
        // update takes the run animation before takeOff, which is not the order of Input's fields.
        machine.update(step.onGround, step.walking, step.doubleJump, step.runAnimation, step.takeOff);
    }
    // jetpack is declared outside the if so that the pointer handed to setStateInfo stays valid
    // through the checked update.
    LVCharacterStateInfo jetpack = character::defaultStateInfo();
    jetpack.jetPacked = true;
    if (transition.jetpack) {
        hero->setStateInfo(&jetpack);
    }
    hero->setMayAct(transition.mayAct);
    hero->setVisible(transition.visible);
    // Only the jump cases depend on this. With 1 upwards, jumpStillRisingStays stays in jump
    // although it is on the ground, while with 0, jumpLandedWaits moves to wait.
    hero->getBody()->SetLinearVelocity(b2Vec2(0.0f, transition.verticalVelocity));
    audioNode->setCharacterLoop(kUntouched);

    const Input& input = transition.input;
    machine.update(input.onGround, input.walking, input.doubleJump, input.runAnimation, input.takeOff);
    EXPECT_EQ(machine.current(), transition.expectedState);
    EXPECT_EQ(audioNode->getCharacterLoopIndex(), transition.expectedLoop);
    // Asserting here stops the test before a null animation is dereferenced.
    ASSERT_NE(hero->currentAnimation(), nullptr);
    EXPECT_EQ(hero->currentAnimation()->animationName, transition.expectedAnimation);
    EXPECT_EQ(hero->currentAnimation()->sheet, "Character.sheet");
}

// The name generator turns each case's name into its test name, so names must stay unique and
// valid identifiers. For example, initialOnGroundBeforeTheAppearancePlaysIt cannot act and is
// hidden, so it stays in fall, sets loop 6 and plays respawn.
INSTANTIATE_TEST_SUITE_P(
    Table, StateTransition,
    ::testing::Values(
        TransitionCase{"initialInTheAirFalls", {}, kAir, false, true, true, 0, state::fall, kUntouched, "fall"},
        TransitionCase{"initialOnGroundWaits", {}, kToWait, false, true, true, 0, state::wait, kUntouched, "wait"},
        TransitionCase{"initialWalkingRuns", {}, kToRun, false, true, true, 0, state::run, 1, "run"},
        TransitionCase{"initialOnGroundBeforeTheAppearancePlaysIt", {}, kToWait, false, false, false, 0, state::fall,
                       6, "respawn"},
        TransitionCase{"waitWalkingRuns", {kToWait}, kToRun, false, true, true, 0, state::run, 1, "run"},
        TransitionCase{"waitTakeOffJumps", {kToWait}, kToJump, false, true, true, 0, state::jump, 2, "jump"},
        TransitionCase{"waitTakeOffWithADoubleJumpPlaysIt", {kToWait}, {true, false, true, true, ""}, false, true,
                       true, 0, state::jump, 2, "jumpdouble"},
        TransitionCase{"waitJetpackTakeOffThrusts", {kToWait}, kToJump, true, true, true, 0, state::jump, 5,
                       "JumpJetpack"},
        TransitionCase{"waitInTheAirFalls", {kToWait}, kAir, false, true, true, 0, state::fall, 0, "fall"},
        TransitionCase{"runReleasedWaits", {kToRun}, kToWait, false, true, true, 0, state::wait, 0, "wait"},
        TransitionCase{"runOffAnEdgeFalls", {kToRun}, {false, true, false, false, ""}, false, true, true, 0,
                       state::fall, 0, "fall"},
        TransitionCase{"runTakeOffJumps", {kToRun}, {true, true, false, true, ""}, false, true, true, 0, state::jump,
                       2, "jump"},
        TransitionCase{"runTakeOffWithADoubleJumpPlaysIt", {kToRun}, {true, true, true, true, ""}, false, true,
                       true, 0, state::jump, 2, "jumpdouble"},
        TransitionCase{"runIntoAPushZonePlaysItsRun", {kToRun}, {true, true, false, false, "runpush"}, false, true,
                       true, 0, state::run, kUntouched, "runpush"},
        TransitionCase{"runIntoAJetpackZoneReplaysTheRun", {kToRun}, kToRun, true, true, true, 0, state::run,
                       kUntouched, "runJetpack"},
        TransitionCase{"jumpDoubleInTheAir", {kToWait, kToJump}, {false, false, true, false, ""}, false, true, true,
                       3.0f, state::jump, 3, "jumpdouble"},
        TransitionCase{"jumpStillRisingStays", {kToWait, kToJump}, kToWait, false, true, true, 1.0f, state::jump,
                       kUntouched, "jump"},
        TransitionCase{"jumpLandedWaits", {kToWait, kToJump}, kToWait, false, true, true, 0, state::wait, kUntouched,
                       "wait"},
        TransitionCase{"jumpLandedWalkingRuns", {kToWait, kToJump}, kToRun, false, true, true, -1.0f, state::run, 1,
                       "run"},
        TransitionCase{"fallDoubleJump", {kAir}, {false, false, true, false, ""}, false, true, true, 0, state::jump, 3,
                       "jumpdouble"},
        TransitionCase{"fallLandingPlaysTheAppearance", {kAir}, kToWait, false, false, false, 0, state::fall, 6,
                       "respawn"},
        TransitionCase{"fallLandingWalkingRuns", {kAir}, kToRun, false, true, true, 0, state::run, 1, "run"}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

class StateSequence : public game_test::HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        auto* center = gx::GxNotificationCenter::sharedNotificationCenter();
        // The recorder is removed again in TearDown, so the shared notification centre keeps no
        // pointer to a destroyed fixture.
        center->addObserver(&recorder, static_cast<gx::SEL_CallFuncO>(&Recorder::died),
                            oruk::kCharacterDieNotification, nullptr);
        center->addObserver(&recorder, static_cast<gx::SEL_CallFuncO>(&Recorder::won),
                            oruk::kCharacterWinNotification, nullptr);
    }
    void TearDown() override {
        auto* center = gx::GxNotificationCenter::sharedNotificationCenter();
        center->removeObserver(&recorder, oruk::kCharacterDieNotification);
        center->removeObserver(&recorder, oruk::kCharacterWinNotification);
        HeroWorld::TearDown();
    }

    // Animation frames until the current animation posts its end.
    void playOut(character* hero) {
        // A fixed 120 steps of kStep are counted as enough for the death and victory animations to
        // finish.
        for (int count = 0; count < 120; ++count) {
            hero->update(kStep);
        }
    }

    // Recorder derives from GxObject so that its member functions can be cast to SEL_CallFuncO.
    struct Recorder : gx::GxObject {
        void died(gx::GxObject*) { ++deaths; }
        void won(gx::GxObject*) { ++victories; }
        int deaths = 0;
        int victories = 0;
    } recorder;
};

TEST_F(StateSequence, DeathStopsTheInputTheClockAndThenTheLevel) {
    character* hero = buildLevel({heroNode(0.0f, 100.0f)});
    ASSERT_NE(hero, nullptr);
    hero->setMayAct(true);
    oruk::context& play = application->getContext();
    play.startClock();
    state& machine = hero->walkObserver().stateMachine();
    hero->damage(10.0f);
    // The damage takes effect on this update: the machine is done, input and the clock stop, loop
    // 0 is set and death02 plays.
    machine.update(true, true, false, "", false);
    EXPECT_TRUE(machine.isDone());
    EXPECT_FALSE(hero->mayAct());
    EXPECT_FALSE(play.clockRunning);
    EXPECT_EQ(audioNode->getCharacterLoopIndex(), 0);
    ASSERT_NE(hero->currentAnimation(), nullptr);
    EXPECT_EQ(hero->currentAnimation()->animationName, "death02");
    // A checkpoint notification arriving after the death must not start a victory.
    machine.notify(9, true, true);
    machine.update(true, true, false, "", false);
    EXPECT_EQ(hero->currentAnimation()->animationName, "death02") << "no victory after a death";

    // The level keeps running until the death animation has played out.
    EXPECT_TRUE(play.levelRunning);
    playOut(hero);
    EXPECT_FALSE(play.levelRunning);
    EXPECT_EQ(recorder.deaths, 1);
    EXPECT_EQ(recorder.victories, 0);
}

TEST_F(StateSequence, TheLastCheckpointPlaysTheVictoryOnce) {
    character* hero = buildLevel({heroNode(0.0f, 100.0f)});
    ASSERT_NE(hero, nullptr);
    hero->setMayAct(true);
    oruk::context& play = application->getContext();
    play.startClock();
    // The notification alone marks the level's end and stops the clock, before any update.
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 4, true, true);
    state& machine = hero->walkObserver().stateMachine();
    EXPECT_TRUE(machine.isLevelEnd());
    EXPECT_FALSE(play.clockRunning) << "the last checkpoint stops the clock";
    // The update then applies the end: input stops and the victory animation starts.
    machine.update(true, false, false, "", false);
    EXPECT_FALSE(hero->mayAct());
    EXPECT_EQ(hero->currentAnimation()->animationName, "victory");
    // Damage after the victory must leave the victory animation in place.
    hero->damage(10.0f);
    machine.update(true, false, false, "", false);
    EXPECT_EQ(hero->currentAnimation()->animationName, "victory") << "no death after a victory";
    playOut(hero);
    EXPECT_TRUE(play.levelRunning) << "physics keeps running";
    EXPECT_EQ(recorder.victories, 1);
    EXPECT_EQ(recorder.deaths, 0);
}

}  // namespace
