/*
 * Tests the timed actions by stepping them by hand on a node that carries colour and opacity, then
 * reading back the node's properties. A probe action records each progress value its update
 * receives, which pins down how step turns elapsed time into progress: the first step counts as
 * zero time, and the action is done once progress reaches one. A table of property actions is then
 * stepped in quarter seconds to check the value at every quarter, followed by tests of
 * overshooting progress, skew angle wrapping, nodes without colour, copies and reverses. The
 * fixture makes the node with new and init and releases it in TearDown.
 */
#include "ActionProbes.h"

#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxFadeIn.h"
#include "engine/scene/GxFadeOut.h"
#include "engine/scene/GxFadeTo.h"
#include "engine/scene/GxMoveBy.h"
#include "engine/scene/GxMoveTo.h"
#include "engine/scene/GxNodeRGBA.h"
#include "engine/scene/GxScaleTo.h"
#include "engine/scene/GxSkewTo.h"
#include "engine/scene/GxTintTo.h"

#include <cfloat>
#include <functional>

namespace {

using gx::GxNodeRGBA;
using gx::GxPoint;
using probes::IntervalProbe;
using probes::Journal;

class GxIntervalActionTest : public probes::PoolDrainingTest {
protected:
    void SetUp() override {
        // Made with new, so the fixture holds the only reference until TearDown.
        node = new GxNodeRGBA();
        node->init();
    }
    void TearDown() override {
        node->release();
        PoolDrainingTest::TearDown();
    }

    GxNodeRGBA* node = nullptr;
};

TEST_F(GxIntervalActionTest, ZeroDurationBecomesEpsilonAndFinishesOnSecondStep) {
    Journal journal;
    IntervalProbe* probe = IntervalProbe::create("p", 0.0f, journal);
    // A zero duration is expected to read back as FLT_EPSILON rather than zero.
    EXPECT_EQ(probe->getDuration(), FLT_EPSILON);

    probe->startWithTarget(node);
    // The first step only starts the clock and reports progress 0; the second, being longer than
    // epsilon, reports 1 and finishes.
    probe->step(0.016f);
    EXPECT_FALSE(probe->isDone());
    probe->step(0.016f);
    EXPECT_TRUE(probe->isDone());
    EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(GxIntervalActionTest, QuarterStepsGiveQuarterProgressAndFinishOnTheFifth) {
    Journal journal;
    IntervalProbe* probe = IntervalProbe::create("p", 1.0f, journal);
    probe->startWithTarget(node);
    // With one second and 0.25 steps, the first step reports 0 and steps 2 to 5 each add a
    // quarter, so the action is done only after the fifth step, at 1.0.
    for (int stepIndex = 0; stepIndex < 4; ++stepIndex) {
        probe->step(0.25f);
        EXPECT_FALSE(probe->isDone()) << "after step " << stepIndex + 1;
    }
    probe->step(0.25f);
    EXPECT_TRUE(probe->isDone());
    EXPECT_EQ(probe->updates, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    // A new start begins again from zero elapsed time.
    probe->startWithTarget(node);
    EXPECT_FALSE(probe->isDone());
    EXPECT_EQ(probe->getElapsed(), 0.0f);
}

// One property action stepped in quarters over one second: the values seen at each quarter and the
// exact end value.
struct QuarterCase {
    const char* name;
    std::function<void(GxNodeRGBA*)> prepare;
    // Returns a fresh action on each call, so every row starts from its own unelapsed action.
    std::function<gx::GxActionInterval*()> make;
    std::function<float(GxNodeRGBA*)> read;
    std::vector<float> expectedAtQuarters;  // after steps 1 to 5
};

// Expected values follow start + delta × quarter: move by x from 10 by 100 gives 10, 35, 60, 85,
// 110, and scale y from 1 to 0.5 drops 0.125 each quarter. Fade in reads 63, 127, 191 where the
// exact values are 63.75, 127.5 and 191.25, so opacity is cut toward zero rather than rounded;
// fade out shows the same cut from 255 down.
const QuarterCase kQuarterCases[] = {
    {"move by x", [](GxNodeRGBA* n) { n->setPosition(GxPoint(10, 20)); },
     [] { return gx::GxMoveBy::create(1.0f, GxPoint(100, -40)); }, [](GxNodeRGBA* n) { return n->getPosition().x; },
     {10, 35, 60, 85, 110}},
    {"move by y", [](GxNodeRGBA* n) { n->setPosition(GxPoint(10, 20)); },
     [] { return gx::GxMoveBy::create(1.0f, GxPoint(100, -40)); }, [](GxNodeRGBA* n) { return n->getPosition().y; },
     {20, 10, 0, -10, -20}},
    {"move to", [](GxNodeRGBA* n) { n->setPosition(GxPoint(-8, 0)); },
     [] { return gx::GxMoveTo::create(1.0f, GxPoint(24, 0)); }, [](GxNodeRGBA* n) { return n->getPosition().x; },
     {-8, 0, 8, 16, 24}},
    {"scale to x", [](GxNodeRGBA* n) { n->setScale(1.0f); }, [] { return gx::GxScaleTo::create(1.0f, 3.0f, 0.5f); },
     [](GxNodeRGBA* n) { return n->getScaleX(); }, {1, 1.5f, 2, 2.5f, 3}},
    {"scale to y", [](GxNodeRGBA* n) { n->setScale(1.0f); }, [] { return gx::GxScaleTo::create(1.0f, 3.0f, 0.5f); },
     [](GxNodeRGBA* n) { return n->getScaleY(); }, {1, 0.875f, 0.75f, 0.625f, 0.5f}},
    {"skew to x", [](GxNodeRGBA* n) { n->setSkewX(10.0f); }, [] { return gx::GxSkewTo::create(1.0f, 50.0f, 0.0f); },
     [](GxNodeRGBA* n) { return n->getSkewX(); }, {10, 20, 30, 40, 50}},
    {"fade to", [](GxNodeRGBA* n) { n->setOpacity(255); }, [] { return gx::GxFadeTo::create(1.0f, 55); },
     [](GxNodeRGBA* n) { return static_cast<float>(n->getOpacity()); }, {255, 205, 155, 105, 55}},
    {"fade in", [](GxNodeRGBA* n) { n->setOpacity(0); }, [] { return gx::GxFadeIn::create(1.0f); },
     [](GxNodeRGBA* n) { return static_cast<float>(n->getOpacity()); }, {0, 63, 127, 191, 255}},
    {"fade out", [](GxNodeRGBA* n) { n->setOpacity(255); }, [] { return gx::GxFadeOut::create(1.0f); },
     [](GxNodeRGBA* n) { return static_cast<float>(n->getOpacity()); }, {255, 191, 127, 63, 0}},
    {"tint to red", [](GxNodeRGBA* n) { n->setColor(gx::gxColor3B{0, 255, 100}); },
     [] { return gx::GxTintTo::create(1.0f, 200, 55, 100); }, [](GxNodeRGBA* n) { return float(n->getColor().r); },
     {0, 50, 100, 150, 200}},
    {"tint to green", [](GxNodeRGBA* n) { n->setColor(gx::gxColor3B{0, 255, 100}); },
     [] { return gx::GxTintTo::create(1.0f, 200, 55, 100); }, [](GxNodeRGBA* n) { return float(n->getColor().g); },
     {255, 205, 155, 105, 55}},
};

TEST_F(GxIntervalActionTest, PropertyActionsSteppedInQuartersReachTheirEndValues) {
    for (const QuarterCase& c : kQuarterCases) {
        SCOPED_TRACE(c.name);
        // prepare must set the starting value, because the node is shared by all rows and keeps
        // whatever the previous row left on it.
        c.prepare(node);
        gx::GxActionInterval* action = c.make();
        action->startWithTarget(node);
        std::vector<float> seen;
        for (int stepIndex = 0; stepIndex < 5; ++stepIndex) {
            action->step(0.25f);
            seen.push_back(c.read(node));
        }
        // The exact comparison also checks that the fifth step lands on the end value with no
        // rounding drift.
        EXPECT_EQ(seen, c.expectedAtQuarters);
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(GxIntervalActionTest, MovesOfTheSameFrameAddUp) {
    node->setPosition(GxPoint(0, 0));
    gx::GxMoveBy* right = gx::GxMoveBy::create(1.0f, GxPoint(100, 0));
    gx::GxMoveBy* up = gx::GxMoveBy::create(1.0f, GxPoint(0, 50));
    right->startWithTarget(node);
    up->startWithTarget(node);
    // Steps of 0.5 give progress 0, 0.5 and 1; each move adds its own share of its delta, so
    // neither overwrites the other and the node ends at (100, 50).
    for (int stepIndex = 0; stepIndex < 3; ++stepIndex) {
        right->step(0.5f);
        up->step(0.5f);
    }
    EXPECT_TRUE(node->getPosition().equals(GxPoint(100, 50)));
}

TEST_F(GxIntervalActionTest, MoveToReverseUndoesTheDeltaOfItsLastStart) {
    node->setPosition(GxPoint(5, 5));
    gx::GxMoveTo* moveTo = gx::GxMoveTo::create(2.0f, GxPoint(25, -5));
    moveTo->startWithTarget(node);
    // The reverse is a MoveBy with the negated delta measured at the last start: (5, 5) to (25,
    // -5) is (20, -10), so back moves by (-20, 10) over the same 2 seconds.
    auto* back = dynamic_cast<gx::GxMoveBy*>(moveTo->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDuration(), 2.0f);

    node->setPosition(GxPoint(25, -5));
    back->startWithTarget(node);
    // Calling update directly with 1 applies the whole delta without stepping time.
    back->update(1.0f);
    EXPECT_TRUE(node->getPosition().equals(GxPoint(5, 5)));
}

TEST_F(GxIntervalActionTest, SkewStartAnglesAreReducedXByHalfTurnsAndYByFullTurns) {
    node->setSkewX(200.0f);
    node->setSkewY(200.0f);
    gx::GxSkewTo* skew = gx::GxSkewTo::create(1.0f, 0.0f, 0.0f);
    // Starting brings X 200 into range by one half turn (200 − 180 = 20) and leaves Y 200, which
    // is under a full turn, unchanged.
    skew->startWithTarget(node);

    skew->update(0.0f);
    EXPECT_FLOAT_EQ(node->getSkewX(), 20.0f);
    EXPECT_FLOAT_EQ(node->getSkewY(), 200.0f);
    // Y: delta −200 is wrapped to 160, so the end lands on 360 rather than 0.
    skew->update(1.0f);
    EXPECT_FLOAT_EQ(node->getSkewX(), 0.0f);
    EXPECT_FLOAT_EQ(node->getSkewY(), 360.0f);

    node->setSkewX(-190.0f);
    skew->startWithTarget(node);
    skew->update(0.0f);
    // -190 is raised by one half turn to -10.
    EXPECT_FLOAT_EQ(node->getSkewX(), -10.0f);
}

TEST_F(GxIntervalActionTest, OvershootingProgressHoldsOpacityAndColourAtTheirLimits) {
    struct Case {
        const char* name;
        float progress;
        uint8_t expected;
        uint8_t expectedFalling;  // a channel going from 255 to 0 at the same progress
    };
    // 255 × 1.1 and 255 × -0.0877 fall outside 0 to 255 and are held at the limits; inside, 127.5
    // is cut to 127 for the rising and the falling channel alike.
    const Case cases[] = {
        {"past the end", 1.1f, 255, 0},
        {"before the start", -0.0877f, 0, 255},
        {"inside", 0.5f, 127, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each action gets its own reset start value, because the node keeps the previous action's
        // result.
        node->setOpacity(0);
        gx::GxFadeTo* fade = gx::GxFadeTo::create(1.0f, 255);
        fade->startWithTarget(node);
        fade->update(c.progress);
        EXPECT_EQ(node->getOpacity(), c.expected);

        node->setOpacity(0);
        gx::GxFadeIn* fadeIn = gx::GxFadeIn::create(1.0f);
        fadeIn->startWithTarget(node);
        fadeIn->update(c.progress);
        EXPECT_EQ(node->getOpacity(), c.expected);

        node->setColor(gx::gxColor3B{0, 255, 0});
        gx::GxTintTo* tint = gx::GxTintTo::create(1.0f, 255, 0, 0);
        tint->startWithTarget(node);
        tint->update(c.progress);
        EXPECT_EQ(node->getColor().r, c.expected);
        EXPECT_EQ(node->getColor().g, c.expectedFalling);
    }
}

TEST_F(GxIntervalActionTest, ColourActionsLeaveNodesWithoutColourAlone) {
    // A plain GxNode carries no opacity or colour; the actions are expected to run to done anyway
    // and leave its position as set.
    gx::GxNode* plain = gx::GxNode::create();
    plain->setPosition(GxPoint(3, 4));
    gx::GxActionInterval* actions[] = {gx::GxFadeIn::create(1.0f), gx::GxFadeOut::create(1.0f),
                                       gx::GxFadeTo::create(1.0f, 9), gx::GxTintTo::create(1.0f, 1, 2, 3)};
    for (gx::GxActionInterval* action : actions) {
        action->startWithTarget(plain);
        action->step(0.0f);
        action->step(1.0f);
        EXPECT_TRUE(action->isDone());
    }
    EXPECT_TRUE(plain->getPosition().equals(GxPoint(3, 4)));
}

TEST_F(GxIntervalActionTest, CopiesKeepTagAndEndValuesButStartUnelapsed) {
    gx::GxMoveTo* original = gx::GxMoveTo::create(2.0f, GxPoint(40, 0));
    original->setTag(12);
    original->startWithTarget(node);
    original->step(0.0f);
    // Zero then one second leaves the original half way through its two seconds, which the copy
    // must not inherit.
    original->step(1.0f);

    auto* copy = static_cast<gx::GxMoveTo*>(original->copy());
    EXPECT_EQ(copy->getTag(), 12);
    EXPECT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getElapsed(), 0.0f);
    // The copy has no target until it is started.
    EXPECT_EQ(copy->getTarget(), nullptr);

    node->setPosition(GxPoint(0, 0));
    copy->startWithTarget(node);
    // From (0, 0) the copy still reaches the original end point (40, 0), since a MoveTo keeps its
    // end value rather than a delta.
    copy->update(1.0f);
    EXPECT_TRUE(node->getPosition().equals(GxPoint(40, 0)));
    copy->release();
}

TEST_F(GxIntervalActionTest, CopyOfAStartedMoveToReversesByNothingBeforeItsOwnStart) {
    node->setPosition(GxPoint(0, 0));
    gx::GxMoveTo* original = gx::GxMoveTo::create(1.0f, GxPoint(100, 0));
    original->startWithTarget(node);
    // The copy is taken after the original's start but before any start of its own.
    auto* copy = static_cast<gx::GxMoveTo*>(original->copy());

    node->setPosition(GxPoint(5, 5));
    // The delta from the original's start is not carried over, so this reverse moves by nothing
    // and the node stays at (5, 5).
    gx::GxFiniteTimeAction* back = copy->reverse();
    back->startWithTarget(node);
    back->update(1.0f);
    EXPECT_TRUE(node->getPosition().equals(GxPoint(5, 5)));
    copy->release();
}

TEST_F(GxIntervalActionTest, ReversesOfTheSimpleActions) {
    EXPECT_NE(dynamic_cast<gx::GxFadeOut*>(gx::GxFadeIn::create(1.0f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<gx::GxFadeIn*>(gx::GxFadeOut::create(1.0f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<gx::GxDelayTime*>(gx::GxDelayTime::create(1.5f)->reverse()), nullptr);
    // Actions that go to an absolute value have no reverse and return null.
    EXPECT_EQ(gx::GxScaleTo::create(1.0f, 2.0f)->reverse(), nullptr);
    EXPECT_EQ(gx::GxSkewTo::create(1.0f, 2.0f, 2.0f)->reverse(), nullptr);
    EXPECT_EQ(gx::GxFadeTo::create(1.0f, 2)->reverse(), nullptr);
    EXPECT_EQ(gx::GxTintTo::create(1.0f, 2, 2, 2)->reverse(), nullptr);

    node->setPosition(GxPoint(0, 0));
    // A MoveBy reverses to its negated delta, (-6, 2).
    gx::GxFiniteTimeAction* back = gx::GxMoveBy::create(1.0f, GxPoint(6, -2))->reverse();
    back->startWithTarget(node);
    back->update(1.0f);
    EXPECT_TRUE(node->getPosition().equals(GxPoint(-6, 2)));
}

}  // namespace
