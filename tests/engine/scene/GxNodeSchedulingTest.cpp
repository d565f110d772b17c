/*
 * Checks how nodes share the director's scheduler and action manager. Actions, per-frame updates
 * and timers run only while their node is running: they pause on exit, resume on enter, and are
 * dropped by cleanup or by swapping in another manager. The fixture drives frames by calling the
 * shared scheduler's update directly and collects every node's callbacks in one log. Its teardown
 * exits and cleans up each node it made and expects each to be back to a single reference, so a
 * test that leaves work registered fails there.
 */
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxScheduler.h"
#include "tests/engine/scene/ProbeAction.h"
#include "tests/engine/scene/RecordingNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gx::GxDirector;
using gx::GxNode;
using gxtest::ProbeAction;
using gxtest::RecordingNode;
using Log = std::vector<std::string>;

// The timer's selector, passed both to schedule and to unschedule so the two calls name the same
// timer.
const gx::SEL_SCHEDULE kTick = schedule_selector(RecordingNode::tick);

// Frames are driven by hand through the director's scheduler: no clock, no sleeping.
class NodeSchedulingTest : public testing::Test {
protected:
    // Nodes still running are exited before cleanup; the retain-count check then shows that the
    // scheduler and action manager let go of each node.
    void TearDown() override {
        for (GxNode* node : owned) {
            if (node->isRunning()) {
                node->onExit();
            }
            node->cleanup();
            EXPECT_EQ(node->retainCount(), 1u) << "scheduler or action manager kept the node";
            node->release();
        }
        for (ProbeAction* action : actions) {
            action->release();
        }
    }

    // The node logs into this fixture's log, and the fixture holds the only reference, released in
    // TearDown.
    RecordingNode* node(const std::string& name) {
        owned.push_back(new RecordingNode(name, &log));
        return static_cast<RecordingNode*>(owned.back());
    }
    // The fixture keeps a reference to each action, so tests can read its steps even after a
    // manager has dropped it.
    ProbeAction* action(int stepsUntilDone) {
        actions.push_back(new ProbeAction(stepsUntilDone));
        return actions.back();
    }
    // The log is cleared first, so the result holds only what these frames produced; the default
    // is one frame of 0.1 seconds.
    Log frames(int count = 1, float delta = 0.1f) {
        log.clear();
        for (int i = 0; i < count; ++i) {
            GxDirector::sharedDirector()->getScheduler()->update(delta);
        }
        return log;
    }

    std::vector<GxNode*> owned;
    std::vector<ProbeAction*> actions;
    Log log;
};

TEST(Director, SharedDirectorOwnsTheFrameServices) {
    GxDirector* director = GxDirector::sharedDirector();
    EXPECT_EQ(director, GxDirector::sharedDirector());
    ASSERT_NE(director->getScheduler(), nullptr);
    ASSERT_NE(director->getActionManager(), nullptr);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    // A default-constructed node starts with the shared director's scheduler and action manager,
    // which is what frames() drives in the tests below.
    GxNode probe;
    EXPECT_EQ(probe.getScheduler(), director->getScheduler());
    EXPECT_EQ(probe.getActionManager(), director->getActionManager());
}

TEST_F(NodeSchedulingTest, ActionsAdvanceBeforeEveryPerFrameUpdate) {
    RecordingNode* subject = node("subject");
    // onEnter comes before runAction, so the action is live from the first frame.
    subject->onEnter();
    ProbeAction* moving = action(100);
    subject->runAction(moving);
    // Even an update registered at the action manager's own priority comes after it.
    RecordingNode* observer = node("observer");
    observer->onEnter();
    observer->scheduleUpdateWithPriority(gx::kGxPrioritySystem);
    // The hook is set after runAction and only needs to be in place before the frame runs.
    moving->onStep = [&] { log.push_back("step"); };
    EXPECT_EQ(frames(1), (Log{"step", "observer.update"}));
}

TEST_F(NodeSchedulingTest, ActionOnANodeOutsideTheSceneWaitsForOnEnter) {
    RecordingNode* subject = node("subject");
    ProbeAction* a = action(3);
    // runAction returns the action it was given, even while the node is not running.
    EXPECT_EQ(subject->runAction(a), a);
    // Five frames pass before the node enters, and the action is held without being stepped.
    frames(5);
    EXPECT_EQ(a->steps, 0);
    subject->onEnter();
    frames(1);
    EXPECT_EQ(a->steps, 1);
    // The action was never tagged, so it is found under kInvalidTag.
    EXPECT_EQ(subject->getActionByTag(gx::GxAction::kInvalidTag), a);
}

TEST_F(NodeSchedulingTest, UpdateFollowsEnterAndExit) {
    RecordingNode* subject = node("subject");
    subject->onEnter();
    subject->scheduleUpdate();
    EXPECT_EQ(frames(2), (Log{"subject.update", "subject.update"}));
    // Exit pauses the update rather than removing it, so the next onEnter brings it back without
    // scheduling again.
    subject->onExit();
    log.clear();
    EXPECT_TRUE(frames(2).empty());
    subject->onEnter();
    log.clear();
    EXPECT_EQ(frames(1), (Log{"subject.update"}));
    subject->unscheduleUpdate();
    EXPECT_TRUE(frames(1).empty());
}

TEST_F(NodeSchedulingTest, TimersPauseOnExitAndResumeOnEnter) {
    RecordingNode* subject = node("subject");
    // A timer every 0.25 seconds, scheduled before the node runs, so it starts paused.
    subject->schedule(kTick, 0.25f);
    EXPECT_TRUE(frames(4).empty()) << "scheduled while not running: paused";
    subject->onEnter();
    EXPECT_EQ(frames(3, 0.125f), (Log{"subject.tick"}));  // start, 0.125, 0.25
    subject->onExit();
    EXPECT_TRUE(frames(6, 0.125f).empty());
    subject->onEnter();
    // After the pause, two frames of 0.125 reach 0.25 again; no start frame is spent this time,
    // and time spent paused did not count.
    EXPECT_EQ(frames(2, 0.125f), (Log{"subject.tick"}));
    subject->unschedule(kTick);
    // Unscheduling with a null selector after the real one changes nothing the frames can see.
    subject->unschedule(nullptr);
    EXPECT_TRUE(frames(3).empty());
}

TEST_F(NodeSchedulingTest, MovingAChildWithoutCleanupKeepsItsActionsWhereTheyPaused) {
    RecordingNode* first = node("first");
    RecordingNode* second = node("second");
    first->onEnter();
    second->onEnter();
    auto* mover = new RecordingNode("mover", &log);
    first->addChild(mover);
    mover->release();
    ProbeAction* a = action(10);
    mover->runAction(a);
    frames(2);
    EXPECT_EQ(a->steps, 2);
    // Retained so the node outlives its removal; with cleanup false, its action stays registered,
    // paused while the node is off stage.
    mover->retain();
    first->removeChild(mover, false);
    frames(3);
    EXPECT_EQ(a->steps, 2);
    // Entering under second resumes the action where it stopped: step 3, not a restart.
    second->addChild(mover);
    mover->release();
    frames(1);
    EXPECT_EQ(a->steps, 3);
}

TEST_F(NodeSchedulingTest, CleanupDropsActionsTimersAndUpdateOfTheWholeSubtree) {
    RecordingNode* parent = node("parent");
    auto* inner = new RecordingNode("inner", &log);
    parent->addChild(inner);
    inner->release();
    parent->onEnter();
    inner->runAction(action(10));
    inner->schedule(kTick);
    inner->scheduleUpdate();
    // One reference comes from the parent and, by this count, one each from the action, the timer
    // and the update.
    EXPECT_EQ(inner->retainCount(), 4u);
    // Cleanup on the parent reaches the child: all three registrations go, leaving only the
    // parent's reference.
    parent->cleanup();
    EXPECT_EQ(inner->retainCount(), 1u);
    EXPECT_TRUE(frames(2).empty());
}

TEST_F(NodeSchedulingTest, ReplacingTheManagersDropsTheOldWork) {
    RecordingNode* subject = node("subject");
    subject->onEnter();
    ProbeAction* a = action(10);
    subject->runAction(a);
    // Passing back the manager already in use changes nothing, and the action keeps running on it.
    subject->setActionManager(subject->getActionManager());
    frames(1);
    EXPECT_EQ(a->steps, 1) << "setting the same manager changes nothing";

    auto* ownManager = new gx::GxActionManager();
    // A different manager drops the node's actions from the old one; only the test's reference to
    // a remains, and the new manager does not take a over.
    subject->setActionManager(ownManager);
    EXPECT_EQ(a->retainCount(), 1u);
    frames(1);
    EXPECT_EQ(a->steps, 1);
    subject->runAction(action(10));
    // Nothing drives the private manager's frames, so the test steps it directly.
    ownManager->update(0.1f);
    EXPECT_EQ(actions.back()->steps, 1);

    subject->scheduleUpdate();
    auto* ownScheduler = new gx::GxScheduler();
    // The update registered on the director's scheduler is dropped with the swap, so the next
    // frame logs nothing.
    subject->setScheduler(ownScheduler);
    EXPECT_TRUE(frames(1).empty());
    // Cleanup while the private managers are set removes the node's work from them. Pointing back
    // at the director's ones before releasing the private ones leaves TearDown's cleanup and
    // retain check working on the shared managers.
    subject->cleanup();
    subject->setActionManager(GxDirector::sharedDirector()->getActionManager());
    subject->setScheduler(GxDirector::sharedDirector()->getScheduler());
    ownManager->release();
    ownScheduler->release();
}

TEST_F(NodeSchedulingTest, NullManagersAreRefusedAndTheNodeKeepsItsOwn) {
    RecordingNode* subject = node("subject");
    gx::GxActionManager* manager = subject->getActionManager();
    gx::GxScheduler* scheduler = subject->getScheduler();
    ProbeAction* running = action(10);
    // The node is not running, so the action and the update register paused.
    subject->runAction(running);
    subject->scheduleUpdate();

    // Each refusal writes a message to standard output, which is captured so its "Gx: " prefix and
    // method name can be checked.
    testing::internal::CaptureStdout();
    subject->setActionManager(nullptr);
    subject->setScheduler(nullptr);
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_NE(output.find("Gx: GxNode::setActionManager"), std::string::npos);
    EXPECT_NE(output.find("Gx: GxNode::setScheduler"), std::string::npos);
    ASSERT_EQ(subject->getActionManager(), manager);
    ASSERT_EQ(subject->getScheduler(), scheduler);
    // The refused calls dropped nothing: the work resumes when the node enters.
    subject->onEnter();
    EXPECT_EQ(frames(1), Log{"subject.update"});
    EXPECT_EQ(running->steps, 1);
}

}  // namespace
