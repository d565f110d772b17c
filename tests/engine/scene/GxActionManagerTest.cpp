/*
 * Exercises the action manager with probe actions and plain nodes. It checks reference counts on
 * actions and targets, the frame in which finished actions are stopped and dropped, pausing per
 * target and lookup by tag. It also checks what happens when a step or a stop adds or removes
 * actions during the manager's own walk. The fixture creates every node and action with one
 * reference of its own. Its teardown releases the manager first and then expects each of them to
 * be back at exactly one reference, so any reference the manager kept shows up as a failure.
 */
#include "engine/scene/GxActionManager.h"

#include "engine/scene/GxNode.h"
#include "tests/engine/scene/ProbeAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gx::GxActionManager;
using gx::GxNode;
using gxtest::ProbeAction;

class ActionManagerTest : public testing::Test {
protected:
    // The manager goes first, because only after it is destroyed can each count be compared with
    // the fixture's single reference.
    void TearDown() override {
        manager->release();
        for (GxNode* node : nodes) {
            EXPECT_EQ(node->retainCount(), 1u) << "the manager kept a node";
            node->release();
        }
        for (ProbeAction* action : actions) {
            EXPECT_EQ(action->retainCount(), 1u) << "the manager kept an action";
            action->release();
        }
    }

    GxNode* node() {
        nodes.push_back(new GxNode());
        return nodes.back();
    }
    // The test keeps one reference so the action can be inspected after the manager drops it.
    ProbeAction* action(int stepsUntilDone, int tag = gx::GxAction::kInvalidTag) {
        actions.push_back(new ProbeAction(stepsUntilDone));
        actions.back()->setTag(tag);
        return actions.back();
    }

    GxActionManager* manager = new GxActionManager();
    std::vector<GxNode*> nodes;
    std::vector<ProbeAction*> actions;
};

TEST_F(ActionManagerTest, AddingStartsTheActionAndTheManagerHoldsActionAndTarget) {
    GxNode* target = node();
    ProbeAction* a = action(3);
    manager->addAction(a, target, false);
    EXPECT_EQ(a->getTarget(), target);
    EXPECT_EQ(a->getOriginalTarget(), target);
    // Two references each: the fixture's and the manager's.
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_EQ(target->retainCount(), 2u);
}

TEST_F(ActionManagerTest, FinishedActionIsStoppedAndReleasedInTheFrameItEnds) {
    GxNode* target = node();
    ProbeAction* a = action(3);
    manager->addAction(a, target, false);
    // The probe made with 3 steps finishes on the third update, and the first two updates leave it
    // running and unstopped.
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(a->stops, 0);
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(a->getOriginalTarget(), target);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(target->retainCount(), 1u);
    // A fourth update does not step it again, since the manager no longer holds it.
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 3);
}

TEST_F(ActionManagerTest, InstantActionIsSteppedOnceAtTheNextTick) {
    GxNode* target = node();
    ProbeAction* instant = action(0);
    manager->addAction(instant, target, false);
    EXPECT_EQ(instant->steps, 0);
    // With zero steps to go, the first update steps it once and finishes it in the same frame.
    manager->update(0.016f);
    EXPECT_EQ(instant->steps, 1);
    EXPECT_EQ(instant->stops, 1);
    EXPECT_EQ(instant->retainCount(), 1u);
}

TEST_F(ActionManagerTest, PausedTargetHoldsItsActionsUntilResumed) {
    GxNode* target = node();
    ProbeAction* a = action(2);
    manager->addAction(a, target, true);
    manager->addAction(action(5), target, false);  // the entry's paused flag is kept
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 0);
    // Steps happen only in frames run while the target is unpaused: one here, none after the next
    // pause, and the second, finishing step after resuming again.
    manager->resumeTarget(target);
    manager->update(0.1f);
    manager->pauseTarget(target);
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 1);
    manager->resumeTarget(target);
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 2);
    EXPECT_EQ(a->stops, 1);
    manager->removeAllActionsFromTarget(target);
}

TEST_F(ActionManagerTest, GetActionByTagFindsTheFirstAdded) {
    GxNode* target = node();
    ProbeAction* first = action(5, 7);
    ProbeAction* second = action(5, 7);
    manager->addAction(action(5, 1), target, false);
    manager->addAction(first, target, false);
    manager->addAction(second, target, false);
    // Both probes tagged 7 match and the one added first wins, while an unknown tag or a node
    // without actions gives null.
    EXPECT_EQ(manager->getActionByTag(7, target), first);
    EXPECT_EQ(manager->getActionByTag(8, target), nullptr);
    EXPECT_EQ(manager->getActionByTag(7, node()), nullptr);
    manager->removeAction(first);
    EXPECT_EQ(manager->getActionByTag(7, target), second);
    manager->removeAllActionsFromTarget(target);
    EXPECT_EQ(manager->getActionByTag(7, target), nullptr);
}

TEST_F(ActionManagerTest, RemovingTheSteppedActionAtIndexZeroContinuesWithItsSuccessor) {
    GxNode* target = node();
    ProbeAction* first = action(10);
    ProbeAction* second = action(10);
    ProbeAction* third = action(10);
    manager->addAction(first, target, false);
    manager->addAction(second, target, false);
    manager->addAction(third, target, false);
    // The first of three actions removes itself during its own step.
    first->onStep = [&] {
        manager->removeAction(first);
        EXPECT_EQ(first->retainCount(), 2u) << "the step's own action must survive its step";
    };
    // The walk still goes on to the second and third actions, and the removed action is released
    // but not stopped.
    manager->update(0.1f);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 1);
    EXPECT_EQ(third->steps, 1);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->stops, 0);
    manager->removeAllActionsFromTarget(target);
}

TEST_F(ActionManagerTest, StepThatStopsAllActionsOfItsNodeCompletesSafely) {
    GxNode* target = node();
    ProbeAction* sequence = action(1);
    ProbeAction* sibling = action(10);
    manager->addAction(sequence, target, false);
    manager->addAction(sibling, target, false);
    uint32_t targetCountInsideStep = 0;
    sequence->onStep = [&] {
        // Every action of the node is removed from inside a step, and the sibling that comes after
        // it is never stepped.
        manager->removeAllActionsFromTarget(target);
        targetCountInsideStep = target->retainCount();
    };
    manager->update(0.1f);
    EXPECT_EQ(targetCountInsideStep, 2u) << "the node is released only at the end of its walk";
    EXPECT_EQ(sequence->stops, 0) << "a removed action is not stopped by the manager";
    EXPECT_EQ(sibling->steps, 0);
    EXPECT_EQ(sequence->retainCount(), 1u);
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(ActionManagerTest, FinishedActionWhoseStopStopsItsNodesActionsIsReleased) {
    GxNode* target = node();
    ProbeAction* finishing = action(1);
    ProbeAction* sibling = action(10);
    manager->addAction(finishing, target, false);
    manager->addAction(sibling, target, false);
    // Here the removal happens from within stop, after the action has finished in this update.
    finishing->onStop = [&] { manager->removeAllActionsFromTarget(target); };
    manager->update(0.1f);
    EXPECT_EQ(finishing->stops, 1);
    EXPECT_EQ(finishing->retainCount(), 1u) << "the manager kept the action its stop removed";
    EXPECT_EQ(sibling->steps, 0);
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(ActionManagerTest, FinishedActionLeavesTheEntryItRanInAfterARestartElsewhere) {
    GxNode* runner = node();
    GxNode* elsewhere = node();
    ProbeAction* a = action(2);
    manager->addAction(a, runner, false);
    // Restarted on a node without an entry: it is still stepped in the runner's entry.
    bool restarted = false;
    // The restart moves the action's target but not its entry, so its second step and its
    // finishing release both happen in the runner's entry.
    a->onStep = [&] {
        if (!restarted) {
            restarted = true;
            a->startWithTarget(elsewhere);
        }
    };
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->retainCount(), 1u) << "the finished action stayed in its entry";
    EXPECT_EQ(runner->retainCount(), 1u);
    manager->update(0.1f);
    EXPECT_EQ(a->steps, 2);
}

TEST_F(ActionManagerTest, ActionsAddedDuringTheTickFollowTheWalkOrder) {
    GxNode* earlier = node();
    GxNode* current = node();
    GxNode* fresh = node();
    ProbeAction* trigger = action(10);
    manager->addAction(action(10), earlier, false);
    manager->addAction(trigger, current, false);
    ProbeAction* sameTarget = action(10);
    ProbeAction* earlierTarget = action(10);
    ProbeAction* newTarget = action(10);
    // Three actions are added from within one step: one to the node being walked, one to a node
    // already walked, and one to a node with no entry yet. The hook clears itself so that later
    // steps add nothing more.
    trigger->onStep = [&] {
        manager->addAction(sameTarget, current, false);
        manager->addAction(earlierTarget, earlier, false);
        manager->addAction(newTarget, fresh, false);
        trigger->onStep = nullptr;
    };
    manager->update(0.1f);
    // Actions added to the current entry and to a new entry are stepped in this same frame, while
    // the earlier node's entry has already been passed.
    EXPECT_EQ(sameTarget->steps, 1);
    EXPECT_EQ(earlierTarget->steps, 0);
    EXPECT_EQ(newTarget->steps, 1);
    for (GxNode* target : nodes) {
        manager->removeAllActionsFromTarget(target);
    }
}

TEST_F(ActionManagerTest, ActionAddedAgainAfterRemovalDuringItsWalkKeepsTheEntry) {
    GxNode* target = node();
    ProbeAction* a = action(1);
    ProbeAction* follower = action(3);
    manager->addAction(a, target, false);
    a->onStep = [&] {
        // All actions of the node are removed, and then a new one is added to it while its entry
        // is still being walked.
        manager->removeAllActionsFromTarget(target);
        manager->addAction(follower, target, false);
    };
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_GE(follower->steps, 1);
    // The node is held once by the manager for its single entry, plus the fixture's reference.
    EXPECT_EQ(target->retainCount(), 2u);
    manager->removeAllActionsFromTarget(target);
}

TEST_F(ActionManagerTest, RemovalsOfUnknownThingsAreQuiet) {
    GxNode* target = node();
    ProbeAction* stranger = action(1);
    // Null and unknown actions and targets are ignored.
    manager->removeAction(nullptr);
    manager->removeAction(stranger);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(target);
    manager->pauseTarget(nullptr);
    manager->resumeTarget(target);
    // Adding a null action creates no entry, so the target keeps only the fixture's reference.
    manager->addAction(nullptr, target, false);
    manager->update(0.1f);
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST(ActionManagerLifetime, DestroyingTheManagerReleasesActionsAndTargets) {
    auto* manager = new GxActionManager();
    auto* target = new GxNode();
    auto* a = new ProbeAction(5);
    manager->addAction(a, target, false);
    // Releasing the manager while an action is running gives back its references to both the
    // action and the target.
    manager->release();
    EXPECT_EQ(target->retainCount(), 1u);
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
    target->release();
}

}  // namespace
