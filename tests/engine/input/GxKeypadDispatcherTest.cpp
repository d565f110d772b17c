/*
 * Checks GxKeypadDispatcher with delegates that log "name:key" and can run a hook inside their
 * callback, which lets a test change registrations mid-delivery. Back and menu reach delegates in
 * registration order, and a delegate added twice counts as two registrations. Registration retains
 * the delegate. Additions and removals made during a delivery apply only after the outermost
 * delivery ends. The fixture owns every delegate and empties the dispatcher, releases them and
 * pops the shared pool manager in TearDown.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxPoolManager.h"
#include "engine/input/GxKeypadDelegate.h"
#include "engine/input/GxKeypadDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Deriving from GxObject gives the delegate the retain count that the dispatcher changes.
class RecordingKeypadDelegate : public gx::GxObject, public gx::GxKeypadDelegate {
public:
    RecordingKeypadDelegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // Runs inside keyBackClicked, after it was recorded.
    std::function<void()> onBack;

    void keyBackClicked() override {
        log_.push_back(name_ + ":back");
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override {
        log_.push_back(name_ + ":menu");
        if (onMenu) {
            onMenu();
        }
    }

    // Runs inside keyMenuClicked, after it was recorded.
    std::function<void()> onMenu;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class GxKeypadDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Registrations are removed before the delegates are released at 387, so the dispatcher
        // drops its hold first.
        while (dispatcher.getDelegates()->count() > 0) {
            dispatcher.getDelegates()->removeObjectAtIndex(0);
        }
        for (RecordingKeypadDelegate* delegate : delegates_) {
            // Drops the reference taken by new in makeDelegate.
            delegate->release();
        }
        gx::GxPoolManager::sharedPoolManager()->pop();
    }

    RecordingKeypadDelegate* makeDelegate(const std::string& name) {
        delegates_.push_back(new RecordingKeypadDelegate(name, log));
        return delegates_.back();
    }

    // Clears the log first and returns only this delivery's lines. It also requires the dispatch
    // to report true.
    std::vector<std::string> deliverBack() {
        log.clear();
        EXPECT_TRUE(dispatcher.dispatchKeypadMSG(gx::kKeypadBackKey));
        return log;
    }

    gx::GxKeypadDispatcher dispatcher;
    std::vector<std::string> log;

private:
    std::vector<RecordingKeypadDelegate*> delegates_;
};

TEST_F(GxKeypadDispatcherTest, NoDelegatesStillReportsDelivery) {
    // Delivery is reported as true even with no delegates.
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(gx::kKeypadBackKey));
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(gx::kKeypadMenuKey));
}

TEST_F(GxKeypadDispatcherTest, DelegatesServedInOrderOfRegistrationByKey) {
    dispatcher.addDelegate(makeDelegate("a"));
    dispatcher.addDelegate(makeDelegate("b"));

    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"a:back", "b:back"}));
    log.clear();
    dispatcher.dispatchKeypadMSG(gx::kKeypadMenuKey);
    EXPECT_EQ(log, (std::vector<std::string>{"a:menu", "b:menu"}));
    log.clear();
    // Key 3 is neither back nor menu. It still returns true but calls nobody.
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(3));
    EXPECT_TRUE(log.empty());
}

TEST_F(GxKeypadDispatcherTest, DelegateAddedTwiceIsServedTwiceAndRemovedOnceAtATime) {
    RecordingKeypadDelegate* a = makeDelegate("a");
    RecordingKeypadDelegate* b = makeDelegate("b");
    dispatcher.addDelegate(a);
    dispatcher.addDelegate(b);
    // a now holds two registrations, one on each side of b.
    dispatcher.addDelegate(a);
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"a:back", "b:back", "a:back"}));

    // One removal drops only the first registration of a, so b comes first.
    dispatcher.removeDelegate(a);
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"b:back", "a:back"}));
}

TEST_F(GxKeypadDispatcherTest, RegistrationRetainsTheDelegate) {
    RecordingKeypadDelegate* a = makeDelegate("a");
    dispatcher.addDelegate(a);
    gx::GxPoolManager::sharedPoolManager()->pop();
    // 2 is the reference from new plus the one the dispatcher holds. Removal brings it back to 1.
    EXPECT_EQ(a->retainCount(), 2u);
    dispatcher.removeDelegate(a);
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(GxKeypadDispatcherTest, SelfRemovalTakesEffectAfterTheDelivery) {
    RecordingKeypadDelegate* quitter = makeDelegate("quitter");
    RecordingKeypadDelegate* other = makeDelegate("other");
    quitter->onBack = [this, quitter] { dispatcher.removeDelegate(quitter); };
    dispatcher.addDelegate(quitter);
    dispatcher.addDelegate(other);

    // quitter removes itself in its own callback, but other is still served in the same delivery.
    // Only the next delivery leaves quitter out.
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"quitter:back", "other:back"}));
    EXPECT_EQ(deliverBack(), std::vector<std::string>{"other:back"});
}

TEST_F(GxKeypadDispatcherTest, AdditionDuringDeliveryWaitsForTheNextOne) {
    RecordingKeypadDelegate* host = makeDelegate("host");
    RecordingKeypadDelegate* newcomer = makeDelegate("newcomer");
    bool added = false;
    // The added flag stops the host adding newcomer again in the second delivery. newcomer joins
    // during the first delivery but is served only from the second.
    host->onBack = [this, newcomer, &added] {
        if (!added) {
            added = true;
            dispatcher.addDelegate(newcomer);
        }
    };
    dispatcher.addDelegate(host);

    EXPECT_EQ(deliverBack(), std::vector<std::string>{"host:back"});
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"host:back", "newcomer:back"}));
}

TEST_F(GxKeypadDispatcherTest, AdditionThenRemovalDuringOneDeliveryCancel) {
    RecordingKeypadDelegate* host = makeDelegate("host");
    RecordingKeypadDelegate* visitor = makeDelegate("visitor");
    host->onBack = [this, visitor] {
        dispatcher.addDelegate(visitor);
        dispatcher.removeDelegate(visitor);
    };
    dispatcher.addDelegate(host);

    deliverBack();
    host->onBack = nullptr;

    // The add and remove made in one delivery cancel, leaving only host.
    EXPECT_EQ(dispatcher.getDelegates()->count(), 1u);
    EXPECT_EQ(deliverBack(), std::vector<std::string>{"host:back"});
}

TEST_F(GxKeypadDispatcherTest, RemovalThenAdditionDuringOneDeliveryKeepsThePlace) {
    RecordingKeypadDelegate* first = makeDelegate("first");
    RecordingKeypadDelegate* second = makeDelegate("second");
    first->onBack = [this, first] {
        dispatcher.removeDelegate(first);
        dispatcher.addDelegate(first);
    };
    dispatcher.addDelegate(first);
    dispatcher.addDelegate(second);

    deliverBack();
    first->onBack = nullptr;

    // first keeps its place ahead of second rather than moving behind it.
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"first:back", "second:back"}));
}

// How often a delegate is registered before a delivery, how often it is removed and then added
// inside it, and the deliveries it gets afterwards.
struct RemoveThenAddCase {
    const char* name;
    int registeredBefore;
    int removals;
    int additions;
    // Lines expected from the second delivery, with host always first.
    std::vector<std::string> nextDelivery;
};

// Names the case in test output.
void PrintTo(const RemoveThenAddCase& removeThenAdd, std::ostream* out) { *out << removeThenAdd.name; }

class KeypadRemoveThenAddTest : public GxKeypadDispatcherTest,
                                public testing::WithParamInterface<RemoveThenAddCase> {};

// The host runs the removals and then the additions once, during the first delivery, and the
// second delivery shows the result. In every case the subject ends with max(registeredBefore -
// removals, 0) + additions registrations. For example, 2 - 1 + 2 gives three subject lines, and 1
// - 2 clamps to 0 and then + 1 gives one.
TEST_P(KeypadRemoveThenAddTest, DeliveryEndsWithTheRegistrationsTheCallsAskedFor) {
    const RemoveThenAddCase& removeThenAdd = GetParam();
    RecordingKeypadDelegate* host = makeDelegate("host");
    RecordingKeypadDelegate* subject = makeDelegate("subject");
    dispatcher.addDelegate(host);
    for (int i = 0; i < removeThenAdd.registeredBefore; ++i) {
        dispatcher.addDelegate(subject);
    }
    bool called = false;
    // The called guard makes the hook act only in the first delivery.
    host->onBack = [&] {
        if (called) {
            return;
        }
        called = true;
        for (int i = 0; i < removeThenAdd.removals; ++i) {
            dispatcher.removeDelegate(subject);
        }
        for (int i = 0; i < removeThenAdd.additions; ++i) {
            dispatcher.addDelegate(subject);
        }
    };
    deliverBack();
    EXPECT_EQ(deliverBack(), removeThenAdd.nextDelivery);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, KeypadRemoveThenAddTest,
    testing::Values(RemoveThenAddCase{"neverRegistered", 0, 1, 1, {"host:back", "subject:back"}},
                    RemoveThenAddCase{"registeredKeepsItsPlace", 1, 1, 1, {"host:back", "subject:back"}},
                    RemoveThenAddCase{"removedMoreOftenThanRegistered", 1, 2, 1, {"host:back", "subject:back"}},
                    RemoveThenAddCase{"registeredTwice", 2, 2, 1, {"host:back", "subject:back"}},
                    RemoveThenAddCase{"removedOnlyOnce", 2, 1, 2,
                                      {"host:back", "subject:back", "subject:back", "subject:back"}}),
    [](const testing::TestParamInfo<RemoveThenAddCase>& info) { return std::string(info.param.name); });

TEST_F(GxKeypadDispatcherTest, DeliveryStartedInsideAnotherLeavesChangesToTheOuterOne) {
    RecordingKeypadDelegate* forwarder = makeDelegate("forwarder");
    RecordingKeypadDelegate* leaver = makeDelegate("leaver");
    RecordingKeypadDelegate* newcomer = makeDelegate("newcomer");
    bool forwarded = false;
    // Starts a nested menu delivery from inside the outer back delivery, only the first time.
    forwarder->onBack = [this, &forwarded] {
        if (!forwarded) {
            forwarded = true;
            dispatcher.dispatchKeypadMSG(gx::kKeypadMenuKey);
        }
    };
    // Runs in the nested delivery, yet both changes wait for the outer one to finish.
    leaver->onMenu = [this, leaver, newcomer] {
        dispatcher.removeDelegate(leaver);
        dispatcher.addDelegate(newcomer);
    };
    dispatcher.addDelegate(forwarder);
    dispatcher.addDelegate(leaver);

    // The leaver still gets the outer back key: its removal waits for the outer delivery.
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"forwarder:back", "forwarder:menu", "leaver:menu",
                                                       "leaver:back"}));
    // Once the outer delivery has ended, leaver is gone and newcomer is served.
    EXPECT_EQ(deliverBack(), (std::vector<std::string>{"forwarder:back", "newcomer:back"}));
}

}  // namespace
