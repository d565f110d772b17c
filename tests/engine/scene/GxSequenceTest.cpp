/*
 * Tests GxSequence, which runs two finite-time actions one after the other over its normalized
 * time. The split point follows the ratio of their durations; instant actions and rewinding across
 * the split are covered. Also tested: how create() turns one action into a pair with ExtraAction
 * and folds longer null-terminated lists, plus reverse() and copy(). The probes journal
 * "name:start", "name:update:t" and "name:stop", so each test compares the exact order of calls
 * the sequence makes on its inner actions. run() starts the sequence on the fixture's node and
 * steps it.
 */
#include "ActionProbes.h"

#include "engine/core/GxArray.h"
#include "engine/scene/ExtraAction.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxMoveBy.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxScaleTo.h"
#include "engine/scene/GxSequence.h"

namespace {

using probes::InstantProbe;
using probes::IntervalProbe;
using probes::Journal;

// SetUp gives every test a fresh node for the sequence to target.
class GxSequenceTest : public probes::PoolDrainingTest {
protected:
    void SetUp() override { node = gx::GxNode::create(); }

    // Starts the sequence, then steps it once per dt (the first step is the start frame).
    void run(gx::GxSequence* sequence, std::initializer_list<float> deltas) {
        // startWithTarget must come before stepping; a first delta of 0 then yields each run's
        // "update:0" entry.
        sequence->startWithTarget(node);
        for (float delta : deltas) {
            sequence->step(delta);
        }
    }

    gx::GxNode* node = nullptr;
    Journal journal;
};

// Durations 1 + 1 split at t = 0.5. After 1 s, t = 0.5, so a gets 1 and stops, and b starts at 0;
// 1.5 s gives b 0.5.
TEST_F(GxSequenceTest, SplitsTimeBetweenItsTwoActions) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* second = IntervalProbe::create("b", 1.0f, journal);
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);
    EXPECT_EQ(sequence->getDuration(), 2.0f);

    run(sequence, {0.0f, 0.5f, 0.5f, 0.5f, 0.5f});

    EXPECT_EQ(journal, (Journal{"a:start", "a:update:0", "a:update:0.5", "a:update:1", "a:stop", "b:start",
                                "b:update:0", "b:update:0.5", "b:update:1"}));
    EXPECT_TRUE(sequence->isDone());

    // Stopping the sequence stops the inner action that ran last.
    sequence->stop();
    // Stopping after completion stops only b, the inner action that ran last.
    EXPECT_EQ(journal.back(), "b:stop");
    // Inner actions are never stepped.
    EXPECT_EQ(first->getElapsed(), 0.0f);
}

TEST_F(GxSequenceTest, InstantActionInSecondPlaceRunsOnce) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    InstantProbe* second = InstantProbe::create("i", journal);
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);

    // The instant action adds no duration, so the split sits at t = 1; later update(1.0) calls add
    // nothing to the journal and never stop the instant action.
    run(sequence, {0.0f, 0.5f, 0.5f});
    sequence->update(1.0f);
    sequence->update(1.0f);

    EXPECT_EQ(journal, (Journal{"a:start", "a:update:0", "a:update:0.5", "a:update:1", "a:stop", "i:start",
                                "i:update:1"}));
}

TEST_F(GxSequenceTest, InstantActionInFirstPlaceRunsWholeOnTheFirstUpdate) {
    InstantProbe* first = InstantProbe::create("i", journal);
    IntervalProbe* second = IntervalProbe::create("b", 1.0f, journal);
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);

    // The split sits at t = 0, so even the start frame runs the instant action whole and stops it
    // before b starts.
    run(sequence, {0.0f, 0.5f});

    EXPECT_EQ(journal, (Journal{"i:start", "i:update:1", "i:stop", "b:start", "b:update:0", "b:update:0.5"}));
}

TEST_F(GxSequenceTest, FirstUpdatePastTheSplitStillCompletesTheFirstAction) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* second = IntervalProbe::create("b", 3.0f, journal);
    // Durations 1 and 3 put the split at 0.25. A first update at 0.5 still completes a, then b
    // gets (0.5 − 0.25) / 0.75 ≈ 0.333333.
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);
    sequence->startWithTarget(node);

    sequence->update(0.5f);

    EXPECT_EQ(journal, (Journal{"a:start", "a:update:1", "a:stop", "b:start", "b:update:0.333333"}));
}

TEST_F(GxSequenceTest, GoingBackBeforeTheSplitUndoesTheSecondAction) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* second = IntervalProbe::create("b", 1.0f, journal);
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);
    sequence->startWithTarget(node);
    // At 0.75 the second action is at 0.5.
    sequence->update(0.75f);
    journal.clear();

    // Back before the split at 0.25, b is rewound to 0 and stopped, and a is started again at 0.25
    // / 0.5 = 0.5.
    sequence->update(0.25f);

    EXPECT_EQ(journal, (Journal{"b:update:0", "b:stop", "a:start", "a:update:0.5"}));
}

TEST_F(GxSequenceTest, SingleActionIsPairedWithExtraAction) {
    IntervalProbe* only = IntervalProbe::create("a", 1.0f, journal);
    // GxArray::create takes a null-terminated argument list.
    gx::GxArray* actions = gx::GxArray::create(only, nullptr);
    gx::GxSequence* sequence = gx::GxSequence::create(actions);
    ASSERT_NE(sequence, nullptr);
    EXPECT_NE(dynamic_cast<gx::ExtraAction*>(sequence->getAction(1)), nullptr);
    EXPECT_EQ(sequence->getDuration(), 1.0f);

    run(sequence, {0.0f, 0.5f, 0.5f});

    EXPECT_EQ(journal, (Journal{"a:start", "a:update:0", "a:update:0.5", "a:update:1", "a:stop"}));
    EXPECT_TRUE(sequence->isDone());

    // Empty or null input, and a missing second action for createWithTwoActions, all give nullptr;
    // a one-action argument list is paired with ExtraAction like a one-element array.
    EXPECT_EQ(gx::GxSequence::create(gx::GxArray::create()), nullptr);
    EXPECT_NE(dynamic_cast<gx::ExtraAction*>(
                  gx::GxSequence::create(IntervalProbe::create("x", 1.0f, journal), nullptr)->getAction(1)),
              nullptr);
    EXPECT_EQ(gx::GxSequence::create(static_cast<gx::GxFiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(gx::GxSequence::create(static_cast<gx::GxArray*>(nullptr)), nullptr);
    EXPECT_EQ(gx::GxSequence::createWithTwoActions(only, nullptr), nullptr);
}

TEST_F(GxSequenceTest, LongerListsFoldFromTheLeft) {
    IntervalProbe* a = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* b = IntervalProbe::create("b", 2.0f, journal);
    IntervalProbe* c = IntervalProbe::create("c", 1.0f, journal);
    // Three actions become (a, b) then c, so the outer split is at 3/4 of 4 s.
    gx::GxSequence* sequence = gx::GxSequence::create(a, b, c, nullptr);

    EXPECT_EQ(sequence->getDuration(), 4.0f);
    EXPECT_EQ(sequence->getAction(1), c);
    auto* inner = dynamic_cast<gx::GxSequence*>(sequence->getAction(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getAction(0), a);
    EXPECT_EQ(inner->getAction(1), b);

    // Each quarter of the outer time lands in the right inner action.
    run(sequence, {0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(a->updates.back(), 1.0f);
    // b's values come from nested divisions, hence the tolerance.
    const std::vector<float> expectedB{0.0f, 0.5f, 1.0f};
    ASSERT_EQ(b->updates.size(), expectedB.size());
    for (size_t index = 0; index < expectedB.size(); ++index) {
        EXPECT_NEAR(b->updates[index], expectedB[index], 1e-6f);
    }
    EXPECT_EQ(c->updates, (std::vector<float>{0.0f, 1.0f}));

    gx::GxArray* list = gx::GxArray::create(a, b, c, nullptr);
    EXPECT_EQ(gx::GxSequence::create(list)->getDuration(), 4.0f);
}

TEST_F(GxSequenceTest, MoveThenDelayMovesExactlyOnceAndWaits) {
    node->setPosition(gx::GxPoint(0, 0));
    gx::GxSequence* sequence =
        gx::GxSequence::create(gx::GxMoveBy::create(1.0f, gx::GxPoint(64, 32)), gx::GxDelayTime::create(1.0f), nullptr);

    // One second of steps completes the move; the 1 s delay still remains.
    run(sequence, {0.0f, 0.25f, 0.25f, 0.25f, 0.25f});
    EXPECT_TRUE(node->getPosition().equals(gx::GxPoint(64, 32)));
    EXPECT_FALSE(sequence->isDone());
    for (int stepIndex = 0; stepIndex < 4; ++stepIndex) {
        sequence->step(0.25f);
    }
    EXPECT_TRUE(sequence->isDone());
    // The four delay steps leave the position where the move put it.
    EXPECT_TRUE(node->getPosition().equals(gx::GxPoint(64, 32)));
}

TEST_F(GxSequenceTest, ReverseRunsTheReversedActionsInOppositeOrder) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* second = IntervalProbe::create("b", 2.0f, journal);
    // Each action is reversed and the order swapped, so the 2 s action comes first.
    auto* reversed = dynamic_cast<gx::GxSequence*>(gx::GxSequence::createWithTwoActions(first, second)->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getAction(0)->getDuration(), 2.0f);
    EXPECT_EQ(reversed->getAction(1)->getDuration(), 1.0f);

    gx::GxSequence* noReverse = gx::GxSequence::createWithTwoActions(first, gx::GxScaleTo::create(1.0f, 2.0f));
    // GxScaleTo has no reverse here, so the whole sequence's reverse is nullptr.
    EXPECT_EQ(noReverse->reverse(), nullptr);
}

TEST_F(GxSequenceTest, CopyHoldsCopiesOfBothActions) {
    IntervalProbe* first = IntervalProbe::create("a", 1.0f, journal);
    IntervalProbe* second = IntervalProbe::create("b", 2.0f, journal);
    gx::GxSequence* sequence = gx::GxSequence::createWithTwoActions(first, second);
    sequence->setTag(3);

    // The copy keeps the tag and total duration but holds new inner actions with the same
    // durations; the test releases the copy itself.
    auto* copy = static_cast<gx::GxSequence*>(sequence->copy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getDuration(), 3.0f);
    EXPECT_NE(copy->getAction(0), first);
    EXPECT_EQ(copy->getAction(0)->getDuration(), 1.0f);
    EXPECT_NE(copy->getAction(1), second);
    copy->release();
}

}  // namespace
