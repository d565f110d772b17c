/*
 * Checks the ease actions, which wrap an inner interval action and feed it a reshaped version of
 * their own progress through update. The fixture gives each test a fresh target node and a
 * journal. Each probe records every update value it receives and logs events such as its stop into
 * the journal. The tests cover the start, step and stop path, the value each curve hands over at
 * half progress, and the class each reverse yields. They also cover rate and period handling in
 * copies and reverses, an overshooting fade held inside its byte range, and null results for a
 * missing inner action or a missing inner reverse.
 */
#include "ActionProbes.h"

#include "engine/scene/GxActionEase.h"
#include "engine/scene/GxEaseBack.h"
#include "engine/scene/GxEaseBounce.h"
#include "engine/scene/GxEaseElastic.h"
#include "engine/scene/GxEaseRate.h"
#include "engine/scene/GxFadeTo.h"
#include "engine/scene/GxNodeRGBA.h"
#include "engine/scene/GxScaleTo.h"

#include <cmath>
#include <functional>
#include <typeinfo>

namespace {

using probes::IntervalProbe;
using probes::Journal;

class GxEaseActionTest : public probes::PoolDrainingTest {
protected:
    // Every test gets its own node, so a target set in one test never carries into another.
    void SetUp() override { node = gx::GxNode::create(); }

    gx::GxNode* node = nullptr;
    // Shared log that every probe created in a test writes its events into; tests read its last
    // entry.
    Journal journal;
};

TEST_F(GxEaseActionTest, EaseDrivesItsInnerActionWithTheReshapedProgress) {
    IntervalProbe* inner = IntervalProbe::create("in", 2.0f, journal);
    gx::GxEaseIn* ease = gx::GxEaseIn::create(inner, 2.0f);
    EXPECT_EQ(ease->getDuration(), 2.0f);

    ease->startWithTarget(node);
    EXPECT_EQ(inner->getTarget(), node);
    ease->step(0.0f);
    // With a 2 s duration, an elapsed 1 s gives t = 0.5, which rate-2 ease-in turns into 0.25; the
    // next step reaches t = 1 and hands over 1.0.
    ease->step(1.0f);
    ease->step(1.0f);
    EXPECT_TRUE(ease->isDone());
    EXPECT_EQ(inner->updates, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    // The inner action is only updated, never stepped.
    EXPECT_EQ(inner->getElapsed(), 0.0f);

    // Stopping the ease also stops the inner action, which clears its target and logs in:stop.
    ease->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(journal.back(), "in:stop");
}

// What each concrete ease hands its inner action at t = 0.5, and the class of its reverse.
struct EaseCase {
    const char* name;
    std::function<gx::GxActionEase*(gx::GxActionInterval*)> make;
    float expectedAtHalf;
    // typeid yields an object of static lifetime, so holding a reference to it in this constant
    // table stays valid.
    const std::type_info& reverseType;
};

// In/out pairs reverse into each other, while the symmetric in-out curves and the rate eases
// reverse into their own class.
const EaseCase kEaseCases[] = {
    {"ease in", [](gx::GxActionInterval* a) { return gx::GxEaseIn::create(a, 2.0f); }, 0.25f, typeid(gx::GxEaseIn)},
    {"ease out", [](gx::GxActionInterval* a) { return gx::GxEaseOut::create(a, 2.0f); }, std::sqrt(0.5f),
     typeid(gx::GxEaseOut)},
    {"ease in-out", [](gx::GxActionInterval* a) { return gx::GxEaseInOut::create(a, 2.0f); }, 0.5f,
     typeid(gx::GxEaseInOut)},
    {"elastic in", [](gx::GxActionInterval* a) { return gx::GxEaseElasticIn::create(a, 0.3f); }, -0.015625f,
     typeid(gx::GxEaseElasticOut)},
    {"elastic out", [](gx::GxActionInterval* a) { return gx::GxEaseElasticOut::create(a, 0.3f); }, 1.015625f,
     typeid(gx::GxEaseElasticIn)},
    {"elastic in-out", [](gx::GxActionInterval* a) { return gx::GxEaseElasticInOut::create(a, 0.45f); }, 0.5f,
     typeid(gx::GxEaseElasticInOut)},
    {"bounce in", [](gx::GxActionInterval* a) { return gx::GxEaseBounceIn::create(a); }, 0.234375f,
     typeid(gx::GxEaseBounceOut)},
    {"bounce out", [](gx::GxActionInterval* a) { return gx::GxEaseBounceOut::create(a); }, 0.765625f,
     typeid(gx::GxEaseBounceIn)},
    {"bounce in-out", [](gx::GxActionInterval* a) { return gx::GxEaseBounceInOut::create(a); }, 0.5f,
     typeid(gx::GxEaseBounceInOut)},
    {"back in", [](gx::GxActionInterval* a) { return gx::GxEaseBackIn::create(a); }, -0.0876975f,
     typeid(gx::GxEaseBackOut)},
    {"back out", [](gx::GxActionInterval* a) { return gx::GxEaseBackOut::create(a); }, 1.0876975f,
     typeid(gx::GxEaseBackIn)},
    {"back in-out", [](gx::GxActionInterval* a) { return gx::GxEaseBackInOut::create(a); }, 0.5f,
     typeid(gx::GxEaseBackInOut)},
};

TEST_F(GxEaseActionTest, EveryEaseShapesProgressAndReversesIntoItsPartner) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        IntervalProbe* inner = IntervalProbe::create("in", 1.0f, journal);
        gx::GxActionEase* ease = c.make(inner);
        ease->startWithTarget(node);
        // update is called directly rather than step, so 0, 0.5 and 1 reach the curve unchanged
        // whatever the inner duration.
        ease->update(0.0f);
        ease->update(0.5f);
        ease->update(1.0f);
        // An ASSERT failure here leaves the whole test, which skips the remaining cases.
        ASSERT_EQ(inner->updates.size(), 3u);
        EXPECT_NEAR(inner->updates[0], 0.0f, 1e-6f);
        EXPECT_NEAR(inner->updates[1], c.expectedAtHalf, 2e-6f);
        EXPECT_NEAR(inner->updates[2], 1.0f, 1e-6f);

        gx::GxFiniteTimeAction* reversed = ease->reverse();
        ASSERT_NE(reversed, nullptr);
        EXPECT_EQ(typeid(*reversed), c.reverseType);
    }
}

TEST_F(GxEaseActionTest, RateReversesAndCopies) {
    gx::GxEaseIn* easeIn = gx::GxEaseIn::create(IntervalProbe::create("in", 1.0f, journal), 2.0f);
    // Reversing a rate ease inverts the rate, so 2 becomes 1/2 = 0.5.
    EXPECT_FLOAT_EQ(static_cast<gx::GxEaseIn*>(easeIn->reverse())->getRate(), 0.5f);

    gx::GxEaseOut* easeOut = gx::GxEaseOut::create(IntervalProbe::create("in", 1.0f, journal), 4.0f);
    easeOut->setTag(7);
    // The copy is a separate ease over a separate inner action; the test owns it and releases it
    // below.
    auto* copy = static_cast<gx::GxEaseOut*>(easeOut->copy());
    EXPECT_EQ(copy->getRate(), 4.0f);
    EXPECT_EQ(copy->getDuration(), 1.0f);
    // A concrete curve's copy does not carry the tag; the plain ease's copy does.
    EXPECT_EQ(copy->getTag(), -1);
    EXPECT_NE(copy->getInnerAction(), easeOut->getInnerAction());
    copy->release();

    gx::GxActionEase* plain = gx::GxActionEase::create(IntervalProbe::create("in", 1.0f, journal));
    plain->setTag(7);
    auto* plainCopy = static_cast<gx::GxActionEase*>(plain->copy());
    EXPECT_EQ(plainCopy->getTag(), 7);
    plainCopy->release();
}

TEST_F(GxEaseActionTest, ZeroElasticPeriodIsReplacedByTheDefault) {
    struct Case {
        const char* name;
        gx::GxEaseElastic* ease;
        float expectedPeriod;
    };
    const Case cases[] = {
        {"in", gx::GxEaseElasticIn::create(IntervalProbe::create("in", 1.0f, journal), 0.0f), 0.3f},
        {"out", gx::GxEaseElasticOut::create(IntervalProbe::create("in", 1.0f, journal), 0.0f), 0.3f},
        {"in-out", gx::GxEaseElasticInOut::create(IntervalProbe::create("in", 1.0f, journal), 0.0f), 0.45000002f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* inner = static_cast<IntervalProbe*>(c.ease->getInnerAction());
        c.ease->startWithTarget(node);
        c.ease->update(0.0f);
        // The zero period survives update(0) and is swapped for the default only by the interior
        // updates that follow.
        EXPECT_EQ(c.ease->getPeriod(), 0.0f);
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            c.ease->update(t);
            // Each interior point must give the inner action a finite value, even though a zero
            // period was requested.
            EXPECT_TRUE(std::isfinite(inner->updates.back())) << "t = " << t;
        }
        // The comparison is exact, so the in-out default, the float just above 0.45, must match
        // bit for bit.
        EXPECT_EQ(c.ease->getPeriod(), c.expectedPeriod);

        auto* copy = static_cast<gx::GxEaseElastic*>(c.ease->copy());
        // The copy takes the substituted default, not the zero that was originally requested.
        EXPECT_EQ(copy->getPeriod(), c.expectedPeriod);
        copy->release();
    }
}

TEST_F(GxEaseActionTest, OvershootingEaseKeepsAFadeInsideTheByteRange) {
    auto* coloured = new gx::GxNodeRGBA();
    coloured->init();
    coloured->setOpacity(255);
    gx::GxEaseBackIn* ease = gx::GxEaseBackIn::create(gx::GxFadeTo::create(1.0f, 0));
    ease->startWithTarget(coloured);
    // Back-in drives the fade below its start, which would mean an opacity above 255.
    ease->update(0.3f);
    // The opacity is held at 255 and goes neither above it nor around the byte range.
    EXPECT_EQ(coloured->getOpacity(), 255);
    ease->update(1.0f);
    // At t = 1 the curve returns 1, so the fade lands on its end value of 0.
    EXPECT_EQ(coloured->getOpacity(), 0);
    coloured->release();
}

TEST_F(GxEaseActionTest, EaseWithoutInnerActionIsNotCreated) {
    // The base ease and each curve family, with or without a rate or period argument, refuse a
    // null inner action.
    EXPECT_EQ(gx::GxActionEase::create(nullptr), nullptr);
    EXPECT_EQ(gx::GxEaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(gx::GxEaseElasticOut::create(nullptr, 0.3f), nullptr);
    EXPECT_EQ(gx::GxEaseBackInOut::create(nullptr), nullptr);
}

TEST_F(GxEaseActionTest, ReversingAroundAnActionWithoutReverseGivesNull) {
    // GxScaleTo gives no reverse here, and each ease passes that null straight through instead of
    // building a wrapper around it.
    EXPECT_EQ(gx::GxEaseIn::create(gx::GxScaleTo::create(1.0f, 2.0f), 2.0f)->reverse(), nullptr);
    EXPECT_EQ(gx::GxActionEase::create(gx::GxScaleTo::create(1.0f, 2.0f))->reverse(), nullptr);
    EXPECT_EQ(gx::GxEaseBounceInOut::create(gx::GxScaleTo::create(1.0f, 2.0f))->reverse(), nullptr);
}

}  // namespace
