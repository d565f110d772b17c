/*
 * Checks GxTouchDispatcher's two kinds of registration. Targeted delegates get one callback per
 * touch and claim a touch by returning true from began, while standard delegates get sets of
 * touches. Handlers run by priority, lower value first, and within one priority the newest runs
 * first. A swallowing targeted delegate hides the touches it claims from later targeted and
 * standard delegates. Registration changes made during a pass, including in nested passes and
 * through removeAllDelegates, apply after the outermost pass, and a removal then re-addition keeps
 * the old registration.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxSet.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDelegate.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/input/GxTouchHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gx::GxSet;
using gx::GxTouch;

// Writes "<name>:<callback>:<touch id>" for single touches and "<name>:<callback>:<count>" for sets.
class RecordingDelegate : public gx::GxObject, public gx::GxTouchDelegate {
public:
    RecordingDelegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // Decides whether a touch is claimed on began; claims everything when not set.
    std::function<bool(GxTouch*)> claims;
    // Runs inside every began callback, after it was recorded.
    std::function<void()> onBegan;

    // The touch is logged before onBegan runs, so the hook's effects appear after the began line.
    bool gxTouchBegan(GxTouch* touch, void*) override {
        record("began", touch->getID());
        if (onBegan) {
            onBegan();
        }
        // The return value is the claim: true keeps the touch for this delegate's later phases.
        return claims ? claims(touch) : true;
    }
    void gxTouchMoved(GxTouch* touch, void*) override { record("moved", touch->getID()); }
    void gxTouchEnded(GxTouch* touch, void*) override { record("ended", touch->getID()); }
    void gxTouchCancelled(GxTouch* touch, void*) override { record("cancelled", touch->getID()); }
    void gxTouchesBegan(GxSet* touches, void*) override { recordSet("touchesBegan", touches); }
    void gxTouchesMoved(GxSet* touches, void*) override { recordSet("touchesMoved", touches); }
    void gxTouchesEnded(GxSet* touches, void*) override { recordSet("touchesEnded", touches); }
    void gxTouchesCancelled(GxSet* touches, void*) override { recordSet("touchesCancelled", touches); }

    // Ids of the touches in the last set received.
    std::vector<int> lastSetIds;

private:
    void record(const char* callback, int id) { log_.push_back(name_ + ":" + callback + ":" + std::to_string(id)); }
    void recordSet(const char* callback, GxSet* touches) {
        // Cleared on each set, so lastSetIds reflects only the most recent delivery.
        lastSetIds.clear();
        for (gx::GxObject* member : *touches) {
            lastSetIds.push_back(static_cast<GxTouch*>(member)->getID());
        }
        // Set callbacks log the member count instead of an id.
        log_.push_back(name_ + ":" + callback + ":" + std::to_string(touches->count()));
    }

    std::string name_;
    std::vector<std::string>& log_;
};

class GxTouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { dispatcher.init(); }

    // Touches and sets are released before the delegates. removeAllDelegates drops the
    // dispatcher's references before each delegate loses the one from new.
    void TearDown() override {
        for (GxTouch* touch : touches_) {
            touch->release();
        }
        for (GxSet* set : sets_) {
            set->release();
        }
        dispatcher.removeAllDelegates();
        for (RecordingDelegate* delegate : delegates_) {
            delegate->release();
        }
        gx::GxPoolManager::sharedPoolManager()->pop();
    }

    RecordingDelegate* makeDelegate(const std::string& name) {
        delegates_.push_back(new RecordingDelegate(name, log));
        return delegates_.back();
    }

    GxTouch* makeTouch(int id) {
        auto* touch = new GxTouch();
        // Each touch starts at x = 10 * id, y = 20.
        touch->setTouchInfo(id, 10.0f * id, 20.0f);
        touches_.push_back(touch);
        return touch;
    }

    GxSet* makeSet(std::initializer_list<GxTouch*> members) {
        auto* set = new GxSet();
        for (GxTouch* touch : members) {
            set->addObject(touch);
        }
        sets_.push_back(set);
        return set;
    }

    std::vector<RecordingDelegate*> targetedOrder() const {
        std::vector<RecordingDelegate*> order;
        // Recovers each handler's delegate in targeted-array order. dynamic_cast gives null for
        // any delegate that is not a RecordingDelegate.
        for (gx::GxObject* element : *dispatcher.getTargetedHandlers()) {
            auto* handler = static_cast<gx::GxTouchHandler*>(element);
            order.push_back(dynamic_cast<RecordingDelegate*>(handler->getDelegate()));
        }
        return order;
    }

    gx::GxTouchDispatcher dispatcher;
    std::vector<std::string> log;

private:
    std::vector<RecordingDelegate*> delegates_;
    std::vector<GxTouch*> touches_;
    std::vector<GxSet*> sets_;
};

TEST_F(GxTouchDispatcherTest, TargetedDelegatesServedByPriorityThenNewestFirst) {
    RecordingDelegate* first = makeDelegate("first0");
    RecordingDelegate* low = makeDelegate("low");
    RecordingDelegate* second = makeDelegate("second0");
    for (RecordingDelegate* delegate : {first, low, second}) {
        // All three refuse the touch, so each of them sees began.
        delegate->claims = [](GxTouch*) { return false; };
    }
    dispatcher.addTargetedDelegate(first, 0, false);
    dispatcher.addTargetedDelegate(low, -128, false);
    dispatcher.addTargetedDelegate(second, 0, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);

    // low at -128 comes before priority 0, and within 0 the newer second0 precedes first0.
    EXPECT_EQ(log, (std::vector<std::string>{"low:began:1", "second0:began:1", "first0:began:1"}));
}

TEST_F(GxTouchDispatcherTest, DelegateRegisteredOncePerArray) {
    RecordingDelegate* delegate = makeDelegate("a");
    dispatcher.addTargetedDelegate(delegate, 0, false);
    // A second targeted and a second standard registration of the same delegate are ignored, so
    // each array holds one handler.
    dispatcher.addTargetedDelegate(delegate, -5, true);
    dispatcher.addStandardDelegate(delegate, 0);
    dispatcher.addStandardDelegate(delegate, 3);

    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 1u);
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 1u);

    // Removing a delegate registered both ways takes both registrations.
    dispatcher.removeDelegate(delegate);
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 0u);
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 0u);
}

TEST_F(GxTouchDispatcherTest, RegistrationRetainsDelegateUntilRemoved) {
    RecordingDelegate* delegate = makeDelegate("a");
    dispatcher.addTargetedDelegate(delegate, 0, false);
    gx::GxPoolManager::sharedPoolManager()->pop();
    // 2 is the reference from new plus the one from registration.
    EXPECT_EQ(delegate->retainCount(), 2u);

    dispatcher.removeDelegate(delegate);
    EXPECT_EQ(delegate->retainCount(), 1u);
}

TEST_F(GxTouchDispatcherTest, SwallowedTouchHiddenFromLaterTargetedAndStandardDelegates) {
    GxTouch* swallowedTouch = makeTouch(1);
    GxTouch* freeTouch = makeTouch(2);
    RecordingDelegate* swallower = makeDelegate("swallower");
    swallower->claims = [swallowedTouch](GxTouch* touch) { return touch == swallowedTouch; };
    RecordingDelegate* later = makeDelegate("later");
    later->claims = [](GxTouch*) { return false; };
    RecordingDelegate* standard = makeDelegate("standard");
    // swallower runs first at priority -1, claims touch 1 and swallows it.
    dispatcher.addTargetedDelegate(swallower, -1, true);
    dispatcher.addTargetedDelegate(later, 0, false);
    dispatcher.addStandardDelegate(standard, 0);

    GxSet* touches = makeSet({swallowedTouch, freeTouch});
    dispatcher.touchesBegan(touches, nullptr);

    EXPECT_EQ(std::count(log.begin(), log.end(), "later:began:1"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "later:began:2"), 1);
    // The standard delegate receives a set that lacks the swallowed touch.
    EXPECT_EQ(standard->lastSetIds, std::vector<int>{2});
    // The view's own set is left whole.
    EXPECT_EQ(touches->count(), 2);
}

TEST_F(GxTouchDispatcherTest, StandardDelegatesGetNothingWhenTheOnlyTouchIsSwallowed) {
    RecordingDelegate* swallower = makeDelegate("swallower");
    RecordingDelegate* standard = makeDelegate("standard");
    // Without a claims function the swallower claims everything, so the standard delegate sees no
    // phase at all.
    dispatcher.addTargetedDelegate(swallower, 0, true);
    dispatcher.addStandardDelegate(standard, 0);

    GxTouch* touch = makeTouch(1);
    dispatcher.touchesBegan(makeSet({touch}), nullptr);
    dispatcher.touchesMoved(makeSet({touch}), nullptr);
    dispatcher.touchesEnded(makeSet({touch}), nullptr);

    EXPECT_EQ(log, (std::vector<std::string>{"swallower:began:1", "swallower:moved:1", "swallower:ended:1"}));
}

TEST_F(GxTouchDispatcherTest, StandardDelegatesGetTouchesNoTargetedDelegateSwallowed) {
    RecordingDelegate* keeper = makeDelegate("keeper");
    RecordingDelegate* standardA = makeDelegate("standardA");
    RecordingDelegate* standardB = makeDelegate("standardB");
    // keeper claims without swallowing, so standard delegates still get the touch. standardB at
    // priority 0 runs before standardA at 1.
    dispatcher.addTargetedDelegate(keeper, 0, false);
    dispatcher.addStandardDelegate(standardA, 1);
    dispatcher.addStandardDelegate(standardB, 0);

    GxTouch* touch = makeTouch(4);
    dispatcher.touchesBegan(makeSet({touch}), nullptr);
    // The cancel reaches keeper because it claimed touch 4 on began.
    dispatcher.touchesCancelled(makeSet({touch}), nullptr);

    EXPECT_EQ(log, (std::vector<std::string>{"keeper:began:4", "standardB:touchesBegan:1", "standardA:touchesBegan:1",
                                             "keeper:cancelled:4", "standardB:touchesCancelled:1",
                                             "standardA:touchesCancelled:1"}));
}

TEST_F(GxTouchDispatcherTest, SwallowWithoutStandardDelegatesOnlyEndsTheTargetedWalk) {
    RecordingDelegate* swallower = makeDelegate("swallower");
    RecordingDelegate* later = makeDelegate("later");
    dispatcher.addTargetedDelegate(swallower, 0, true);
    // swallower at priority 0 runs before later at 1, and its swallow ends the targeted walk.
    dispatcher.addTargetedDelegate(later, 1, false);

    GxSet* touches = makeSet({makeTouch(1)});
    dispatcher.touchesBegan(touches, nullptr);

    EXPECT_EQ(log, std::vector<std::string>{"swallower:began:1"});
    EXPECT_EQ(touches->count(), 1);
}

TEST_F(GxTouchDispatcherTest, UnclaimedTouchGetsNoFurtherPhases) {
    RecordingDelegate* refuser = makeDelegate("refuser");
    refuser->claims = [](GxTouch*) { return false; };
    RecordingDelegate* claimer = makeDelegate("claimer");
    dispatcher.addTargetedDelegate(refuser, 0, false);
    // refuser runs first but declines, so only claimer gets moved and ended.
    dispatcher.addTargetedDelegate(claimer, 1, false);

    GxTouch* touch = makeTouch(3);
    dispatcher.touchesBegan(makeSet({touch}), nullptr);
    dispatcher.touchesMoved(makeSet({touch}), nullptr);
    dispatcher.touchesEnded(makeSet({touch}), nullptr);
    // After its end the touch is no longer claimed: a stray move reaches nobody.
    dispatcher.touchesMoved(makeSet({touch}), nullptr);

    EXPECT_EQ(log, (std::vector<std::string>{"refuser:began:3", "claimer:began:3", "claimer:moved:3",
                                             "claimer:ended:3"}));
}

TEST_F(GxTouchDispatcherTest, CancelledTouchLeavesEveryClaimedSet) {
    RecordingDelegate* a = makeDelegate("a");
    RecordingDelegate* b = makeDelegate("b");
    dispatcher.addTargetedDelegate(a, 0, false);
    dispatcher.addTargetedDelegate(b, 1, false);

    GxTouch* touch = makeTouch(1);
    GxSet* touches = makeSet({touch});
    const uint32_t unclaimedCount = touch->retainCount();
    dispatcher.touchesBegan(touches, nullptr);
    // Both handlers claim the touch, and each claim adds one retain.
    EXPECT_EQ(touch->retainCount(), unclaimedCount + 2);

    // Cancelling empties every handler's claimed set and brings the count back to the start.
    dispatcher.touchesCancelled(touches, nullptr);
    for (gx::GxObject* element : *dispatcher.getTargetedHandlers()) {
        EXPECT_EQ(static_cast<gx::GxTargetedTouchHandler*>(element)->getClaimedTouches()->count(), 0);
    }
    EXPECT_EQ(touch->retainCount(), unclaimedCount);
}

TEST_F(GxTouchDispatcherTest, NothingDeliveredWhileDispatchEventsIsOff) {
    RecordingDelegate* targeted = makeDelegate("targeted");
    RecordingDelegate* standard = makeDelegate("standard");
    dispatcher.addTargetedDelegate(targeted, 0, false);
    dispatcher.addStandardDelegate(standard, 0);
    // With dispatching off, none of the four phases reaches either kind of delegate.
    dispatcher.setDispatchEvents(false);

    GxTouch* touch = makeTouch(1);
    dispatcher.touchesBegan(makeSet({touch}), nullptr);
    dispatcher.touchesMoved(makeSet({touch}), nullptr);
    dispatcher.touchesEnded(makeSet({touch}), nullptr);
    dispatcher.touchesCancelled(makeSet({touch}), nullptr);

    EXPECT_TRUE(log.empty());
}

TEST_F(GxTouchDispatcherTest, DelegateRemovedInItsCallbackFinishesThePass) {
    RecordingDelegate* quitter = makeDelegate("quitter");
    // quitter removes itself on the first touch yet still gets the second touch of the same set.
    // Only after the pass is the targeted array empty.
    quitter->onBegan = [this, quitter] { dispatcher.removeDelegate(quitter); };
    dispatcher.addTargetedDelegate(quitter, 0, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1), makeTouch(2)}), nullptr);

    // Both touches of the set still reach it (the set walks them in address order).
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "quitter:began:1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "quitter:began:2"), 1);
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 0u);
}

TEST_F(GxTouchDispatcherTest, RemovalThenAdditionInOnePassKeepsTheRegistration) {
    RecordingDelegate* front = makeDelegate("front");
    RecordingDelegate* back = makeDelegate("back");
    // The removal and re-addition in one pass cancel, so priority 100 is never applied.
    front->onBegan = [this, front] {
        dispatcher.removeDelegate(front);
        dispatcher.addTargetedDelegate(front, 100, false);
    };
    dispatcher.addTargetedDelegate(back, 0, false);
    // front is newest at priority 0, so it runs first, before back.
    dispatcher.addTargetedDelegate(front, 0, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);

    // Same place as before: the removal was cancelled, the new priority never applied.
    EXPECT_EQ(targetedOrder(), (std::vector<RecordingDelegate*>{front, back}));
}

TEST_F(GxTouchDispatcherTest, NullDelegatesAreRefused) {
    // Each null registration prints a line naming its method and adds nothing. The touchesBegan
    // afterward must run with both arrays empty.
    testing::internal::CaptureStdout();
    dispatcher.addStandardDelegate(nullptr, 0);
    dispatcher.addTargetedDelegate(nullptr, 0, true);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Gx: GxTouchDispatcher::addStandardDelegate"), std::string::npos);
    EXPECT_NE(output.find("Gx: GxTouchDispatcher::addTargetedDelegate"), std::string::npos);
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 0u);
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 0u);
    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);
}

enum class Kind { kStandard, kTargeted };

// A delegate's registration before a pass, and the registration a removal then an addition
// (of the given kind) inside the pass leave behind.
struct RemoveThenAddCase {
    const char* name;
    std::vector<Kind> registeredBefore;
    Kind added;
    std::vector<Kind> registeredAfter;
};

// Names the case in test output.
void PrintTo(const RemoveThenAddCase& removeThenAdd, std::ostream* out) { *out << removeThenAdd.name; }

class TouchRemoveThenAddTest : public GxTouchDispatcherTest, public testing::WithParamInterface<RemoveThenAddCase> {
protected:
    // Registers at priority 0. Targeted registrations here never swallow.
    void add(RecordingDelegate* delegate, Kind kind) {
        if (kind == Kind::kStandard) {
            dispatcher.addStandardDelegate(delegate, 0);
        } else {
            dispatcher.addTargetedDelegate(delegate, 0, false);
        }
    }
    // Lists standard before targeted, in the same order the cases use.
    std::vector<Kind> registrations(RecordingDelegate* delegate) const {
        std::vector<Kind> kinds;
        if (dispatcher.findHandler(dispatcher.getStandardHandlers(), delegate) != nullptr) {
            kinds.push_back(Kind::kStandard);
        }
        if (dispatcher.findHandler(dispatcher.getTargetedHandlers(), delegate) != nullptr) {
            kinds.push_back(Kind::kTargeted);
        }
        return kinds;
    }
};

TEST_P(TouchRemoveThenAddTest, PassEndsWithTheRegistrationTheCallsAskedFor) {
    const RemoveThenAddCase& removeThenAdd = GetParam();
    RecordingDelegate* host = makeDelegate("host");
    RecordingDelegate* subject = makeDelegate("subject");
    for (Kind kind : removeThenAdd.registeredBefore) {
        add(subject, kind);
    }
    // The host's hook removes the subject and adds it back with the case's kind. In every case
    // below, the subject ends registered only as the added kind.
    host->onBegan = [&] {
        dispatcher.removeDelegate(subject);
        add(subject, removeThenAdd.added);
    };
    // At priority -1 the host runs before the subject's targeted registration at 0.
    dispatcher.addTargetedDelegate(host, -1, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);

    EXPECT_EQ(registrations(subject), removeThenAdd.registeredAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, TouchRemoveThenAddTest,
    testing::Values(RemoveThenAddCase{"neverRegisteredStandard", {}, Kind::kStandard, {Kind::kStandard}},
                    RemoveThenAddCase{"neverRegisteredTargeted", {}, Kind::kTargeted, {Kind::kTargeted}},
                    RemoveThenAddCase{"sameKindStays", {Kind::kTargeted}, Kind::kTargeted, {Kind::kTargeted}},
                    RemoveThenAddCase{"otherKindIsReplaced", {Kind::kStandard}, Kind::kTargeted, {Kind::kTargeted}},
                    RemoveThenAddCase{"bothKindsLeaveOne", {Kind::kStandard, Kind::kTargeted}, Kind::kStandard,
                                      {Kind::kStandard}}),
    [](const testing::TestParamInfo<RemoveThenAddCase>& info) { return std::string(info.param.name); });

TEST_F(GxTouchDispatcherTest, AdditionThenRemovalInOnePassLeavesNoTrace) {
    RecordingDelegate* host = makeDelegate("host");
    RecordingDelegate* visitor = makeDelegate("visitor");
    const uint32_t visitorCount = visitor->retainCount();
    host->onBegan = [this, visitor] {
        // visitor is added both ways and then removed twice, all within one pass.
        dispatcher.addTargetedDelegate(visitor, -10, true);
        dispatcher.addStandardDelegate(visitor, 0);
        dispatcher.removeDelegate(visitor);
        dispatcher.removeDelegate(visitor);
    };
    dispatcher.addTargetedDelegate(host, 0, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);
    gx::GxPoolManager::sharedPoolManager()->pop();

    EXPECT_EQ(targetedOrder(), std::vector<RecordingDelegate*>{host});
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 0u);
    // Once the pool is popped, the visitor's retain count matches its count before the pass, so
    // the cancelled registrations hold nothing.
    EXPECT_EQ(visitor->retainCount(), visitorCount);
}

TEST_F(GxTouchDispatcherTest, DelegateAddedDuringPassServedFromTheNextPass) {
    RecordingDelegate* host = makeDelegate("host");
    RecordingDelegate* newcomer = makeDelegate("newcomer");
    // At priority -1 the newcomer would run before host, but only from the next pass.
    host->onBegan = [this, newcomer] { dispatcher.addTargetedDelegate(newcomer, -1, false); };
    dispatcher.addTargetedDelegate(host, 0, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"host:began:1"});

    log.clear();
    dispatcher.touchesBegan(makeSet({makeTouch(2)}), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer:began:2", "host:began:2"}));
}

TEST_F(GxTouchDispatcherTest, RemoveAllDuringPassEmptiesEverythingAfterPendingChanges) {
    RecordingDelegate* host = makeDelegate("host");
    RecordingDelegate* newcomer = makeDelegate("newcomer");
    RecordingDelegate* standard = makeDelegate("standard");
    host->onBegan = [this, newcomer] {
        // The pending standard addition is discarded along with everything else by
        // removeAllDelegates.
        dispatcher.addStandardDelegate(newcomer, 0);
        dispatcher.removeAllDelegates();
    };
    dispatcher.addTargetedDelegate(host, 0, false);
    dispatcher.addStandardDelegate(standard, 0);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);

    // The running pass still reaches the standard delegate; afterwards nobody is left.
    EXPECT_EQ(log, (std::vector<std::string>{"host:began:1", "standard:touchesBegan:1"}));
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 0u);
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 0u);
}

TEST_F(GxTouchDispatcherTest, PassStartedInsideAnotherLeavesChangesToTheOuterOne) {
    RecordingDelegate* forwarder = makeDelegate("forwarder");
    RecordingDelegate* leaver = makeDelegate("leaver");
    // forwarder refuses both touches, so each also reaches leaver at priority 1.
    forwarder->claims = [](GxTouch*) { return false; };
    GxSet* innerTouches = makeSet({makeTouch(2)});
    bool forwarded = false;
    forwarder->onBegan = [this, innerTouches, &forwarded] {
        if (!forwarded) {
            forwarded = true;
            // The inner pass delivers touch 2 to both delegates. leaver removes itself inside it,
            // but the removal waits for the outer pass, so leaver still gets touch 1.
            dispatcher.touchesBegan(innerTouches, nullptr);
        }
    };
    leaver->onBegan = [this, leaver] { dispatcher.removeDelegate(leaver); };
    dispatcher.addTargetedDelegate(forwarder, 0, false);
    dispatcher.addTargetedDelegate(leaver, 1, false);

    dispatcher.touchesBegan(makeSet({makeTouch(1)}), nullptr);

    EXPECT_EQ(log, (std::vector<std::string>{"forwarder:began:1", "forwarder:began:2", "leaver:began:2",
                                             "leaver:began:1"}));
    EXPECT_EQ(targetedOrder(), std::vector<RecordingDelegate*>{forwarder});
}

TEST(GxTouch, KeepsStartAndPreviousPoints) {
    GxTouch touch;
    // The first call sets the start point. Each later call moves the current point to the previous
    // one.
    touch.setTouchInfo(2, 1.0f, 2.0f);
    touch.setTouchInfo(2, 5.0f, 7.0f);
    touch.setTouchInfo(2, 9.0f, 4.0f);

    EXPECT_EQ(touch.getID(), 2);
    EXPECT_TRUE(touch.getStartLocationInView().equals(gx::GxPoint(1.0f, 2.0f)));
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(gx::GxPoint(5.0f, 7.0f)));
    EXPECT_TRUE(touch.getLocationInView().equals(gx::GxPoint(9.0f, 4.0f)));
}

}  // namespace
