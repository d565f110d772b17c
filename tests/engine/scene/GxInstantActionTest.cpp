/*
 * Tests the instant actions: show and hide set a node's visibility and reverse into each other,
 * and the callback actions call a member of a counting holder, either when stepped by hand or when
 * run by the shared action manager. Each test gets a node from the fixture and a holder made with
 * new, which TearDown releases before the pool-draining base tears down. The callback tests also
 * check how many references a callback action keeps on its holder, how copies and reverses carry
 * the holder and tag, and that a callback may stop its own node's actions while the manager is
 * still updating.
 */
#include "ActionProbes.h"

#include "engine/core/GxTypeInfo.h"
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxCallFuncN.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxHide.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxSequence.h"
#include "engine/scene/GxShow.h"

#include <vector>

namespace {

// Stands for the game's holder of callbacks: counts its calls and remembers the nodes it was given.
class CallbackHolder : public gx::GxObject {
public:
    void call() { ++calls; }
    void callWithNode(gx::GxNode* node) { nodes.push_back(node); }
    // What a button handler that tears its node down does.
    void stopNodeActions(gx::GxNode* node) {
        nodes.push_back(node);
        // This runs while the manager is still walking its actions, which is the case the sequence
        // test drives.
        node->stopAllActions();
    }

    int calls = 0;
    // Kept in call order, so a test compares the whole vector to check both which nodes were
    // passed and how many times.
    std::vector<gx::GxNode*> nodes;
};

gx::SEL_CallFunc callSelector() {
    // Casts the member pointer to the selector type that GxCallFunc::create takes.
    return static_cast<gx::SEL_CallFunc>(&CallbackHolder::call);
}

gx::SEL_CallFuncN callWithNodeSelector() {
    return static_cast<gx::SEL_CallFuncN>(&CallbackHolder::callWithNode);
}

class GxInstantActionTest : public probes::PoolDrainingTest {
protected:
    void SetUp() override {
        node = gx::GxNode::create();
        // Made with new rather than a factory, so the test owns one reference and TearDown gives
        // it back.
        holder = new CallbackHolder();
    }
    void TearDown() override {
        holder->release();
        PoolDrainingTest::TearDown();
    }

    gx::GxNode* node = nullptr;
    CallbackHolder* holder = nullptr;
};

TEST_F(GxInstantActionTest, ShowAndHideSetVisibilityAndReverseEachOther) {
    gx::GxHide* hide = gx::GxHide::create();
    hide->startWithTarget(node);
    // An instant action finishes on its first step, even with zero elapsed time.
    hide->step(0.0f);
    EXPECT_TRUE(hide->isDone());
    EXPECT_FALSE(node->isVisible());

    gx::GxFiniteTimeAction* show = hide->reverse();
    ASSERT_NE(dynamic_cast<gx::GxShow*>(show), nullptr);
    show->startWithTarget(node);
    show->step(0.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_NE(dynamic_cast<gx::GxHide*>(show->reverse()), nullptr);
    EXPECT_EQ(show->getDuration(), 0.0f);
}

TEST_F(GxInstantActionTest, CallFuncCallsOnceWhenStepped) {
    gx::GxCallFunc* action = gx::GxCallFunc::create(holder, callSelector());
    action->startWithTarget(node);
    action->step(0.016f);
    EXPECT_EQ(holder->calls, 1);
    EXPECT_TRUE(action->isDone());
}

TEST_F(GxInstantActionTest, CallFuncRunByTheActionManagerCallsOnceAndIsRemoved) {
    gx::GxActionManager* manager = gx::GxDirector::sharedDirector()->getActionManager();
    manager->addAction(gx::GxCallFunc::create(holder, callSelector()), node, false);
    // The second update checks that a finished instant action is not run again.
    manager->update(0.016f);
    manager->update(0.016f);
    EXPECT_EQ(holder->calls, 1);
    // No tag was set, so finding nothing under the invalid tag shows the finished action was taken
    // out of the manager.
    EXPECT_EQ(manager->getActionByTag(gx::GxAction::kInvalidTag, node), nullptr);
}

TEST_F(GxInstantActionTest, SequenceWhoseCallbackStopsItsNodeFinishesItsStepSafely) {
    gx::GxActionManager* manager = gx::GxDirector::sharedDirector()->getActionManager();
    auto* stopper = gx::GxCallFuncN::create(holder, static_cast<gx::SEL_CallFuncN>(&CallbackHolder::stopNodeActions));
    gx::GxSequence* sequence = gx::GxSequence::create(gx::GxDelayTime::create(0.5f), stopper, nullptr);
    sequence->retain();
    node->retain();
    manager->addAction(sequence, node, false);
    // After the pop the node is expected to hold two references: the test's own retain and the
    // manager's.
    gx::GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(node->retainCount(), 2u);

    // The first step counts as zero elapsed time, so only the third quarter-second frame reaches
    // the end of the half-second delay and runs the callback, which stops the sequence in the
    // middle of the manager's update.
    for (int frame = 0; frame < 3; ++frame) {
        manager->update(0.25f);
    }

    EXPECT_EQ(holder->nodes, std::vector<gx::GxNode*>{node});
    // The manager let go of both the sequence and the node once the walk was over.
    EXPECT_EQ(sequence->retainCount(), 1u);
    EXPECT_EQ(node->retainCount(), 1u);
    sequence->release();
    node->release();
}

TEST_F(GxInstantActionTest, CallFuncWithoutCallbackDoesNothing) {
    // A null selector calls nothing; with a null holder as well, the action is still expected to
    // finish.
    gx::GxCallFunc* action = gx::GxCallFunc::create(holder, nullptr);
    action->startWithTarget(node);
    action->step(0.0f);
    EXPECT_EQ(holder->calls, 0);

    gx::GxCallFunc* withoutHolder = gx::GxCallFunc::create(nullptr, nullptr);
    withoutHolder->startWithTarget(node);
    withoutHolder->step(0.0f);
    EXPECT_TRUE(withoutHolder->isDone());
}

TEST_F(GxInstantActionTest, CallFuncHoldsOneReferenceOnItsHolder) {
    const uint32_t before = holder->retainCount();
    gx::GxCallFunc* action = gx::GxCallFunc::create(holder, callSelector());
    EXPECT_EQ(holder->retainCount(), before + 1);

    // Setting the same holder again must not take a second reference.
    action->initWithTarget(holder);
    EXPECT_EQ(holder->retainCount(), before + 1);

    // The copy takes its own reference on the holder and gives it back when released.
    auto* copy = static_cast<gx::GxCallFunc*>(action->copy());
    EXPECT_EQ(holder->retainCount(), before + 2);
    copy->release();
    EXPECT_EQ(holder->retainCount(), before + 1);
}

TEST_F(GxInstantActionTest, ReverseOfCallFuncCallsTheSameCallbackOnTheSameHolder) {
    gx::GxCallFunc* action = gx::GxCallFunc::create(holder, callSelector());
    action->setTag(4);
    // The reverse is a new action carrying the same tag and callback, not the original returned.
    gx::GxFiniteTimeAction* reversed = action->reverse();
    ASSERT_NE(dynamic_cast<gx::GxCallFunc*>(reversed), nullptr);
    EXPECT_NE(reversed, action);
    EXPECT_EQ(reversed->getTag(), 4);
    reversed->startWithTarget(node);
    reversed->step(0.0f);
    EXPECT_EQ(holder->calls, 1);
}

TEST_F(GxInstantActionTest, CallFuncNPassesTheNodeItRunsOn) {
    gx::GxCallFuncN* action = gx::GxCallFuncN::create(holder, callWithNodeSelector());
    action->startWithTarget(node);
    action->step(0.0f);

    auto* copy = static_cast<gx::GxCallFuncN*>(action->copy());
    gx::GxNode* other = gx::GxNode::create();
    copy->startWithTarget(other);
    copy->step(0.0f);
    copy->release();

    EXPECT_EQ(holder->nodes, (std::vector<gx::GxNode*>{node, other}));
    // Only the node form was called, so the plain counter stays at zero.
    EXPECT_EQ(holder->calls, 0);
}

TEST_F(GxInstantActionTest, CallFuncNTypeTagIsTheCallFuncFamilyTag) {
    gx::GxCallFuncN* action = gx::GxCallFuncN::create(holder, callWithNodeSelector());
    // GxCallFuncN is expected to report the same type tag as GxCallFunc, the hash of this string,
    // whether asked directly or through its TypeInfo base.
    const uint32_t expected = gx::getHashCodeByString("N2gx10GxCallFuncE");
    EXPECT_EQ(action->getClassTypeInfo(), expected);
    gx::TypeInfo* asTypeInfo = action;
    EXPECT_EQ(asTypeInfo->getClassTypeInfo(), expected);
}

}  // namespace
