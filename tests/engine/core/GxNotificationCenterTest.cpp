/*
 * Exercises the shared GxNotificationCenter: observers are registered by target, handler, name and
 * an optional sender filter, and each test checks which calls a post makes, in what order.
 * Listener records every call into the fixture's vector, so a test compares that vector with the
 * expected sequence. duringCall lets a handler add, remove or purge while a post is running.
 * TearDown purges the center and the pool manager, so no registration or autoreleased object
 * reaches the next test.
 */
#include "engine/core/GxNotificationCenter.h"
#include "engine/core/GxNotificationObserver.h"
#include "engine/core/GxPoolManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using gx::GxNotificationCenter;
using gx::GxObject;

namespace {

// One recorded call: the listener's name, plus the object it received. Equality compares both.
struct Call {
    std::string who;
    GxObject* object;
    bool operator==(const Call& other) const { return who == other.who && object == other.object; }
};

// A target that records its calls and may run an extra step inside the handler.
class Listener : public GxObject {
public:
    Listener(std::string name, std::vector<Call>* calls) : name_(std::move(name)), calls_(calls) {}
    // alive_ is cleared on destruction, so a handler that reaches a destroyed listener fails the
    // expectation in onNotification.
    ~Listener() override { alive_ = false; }

    void onNotification(GxObject* object) {
        EXPECT_TRUE(alive_) << name_ << " called after it was destroyed";
        calls_->push_back({name_, object});
        // duringCall runs after the call is recorded, so the record shows this handler ran before
        // whatever change it makes.
        if (duringCall) {
            duringCall();
        }
    }
    void onOther(GxObject* object) { calls_->push_back({name_ + ".other", object}); }

    std::function<void()> duringCall;

private:
    std::string name_;
    std::vector<Call>* calls_;
    bool alive_ = true;
};

// The member functions are cast to the center's selector type so that Listener methods can be
// registered as handlers.
const gx::SEL_CallFuncO kOnNotification = static_cast<gx::SEL_CallFuncO>(&Listener::onNotification);
const gx::SEL_CallFuncO kOnOther = static_cast<gx::SEL_CallFuncO>(&Listener::onOther);

class GxNotificationCenterTest : public testing::Test {
protected:
    void TearDown() override {
        GxNotificationCenter::purgeNotificationCenter();
        gx::GxPoolManager::purgePoolManager();
    }

    // The singleton is fetched on each use, because purgeNotificationCenter in TearDown, or inside
    // a test, replaces it.
    GxNotificationCenter* center() { return GxNotificationCenter::sharedNotificationCenter(); }

    std::vector<Call> calls;
};

}  // namespace

TEST_F(GxNotificationCenterTest, ObserversAreCalledInOrderOfRegistration) {
    Listener a("A", &calls), b("B", &calls), other("other", &calls);
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->addObserver(&other, kOnNotification, "different", nullptr);
    center()->addObserver(&b, kOnNotification, "event", nullptr);
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}, {"B", nullptr}}));
}

TEST_F(GxNotificationCenterTest, SenderFiltersAdmitTheirSenderAndNullOnly) {
    Listener filtered("filtered", &calls), open("open", &calls);
    GxObject x, y;
    center()->addObserver(&filtered, kOnNotification, "event", &x);
    center()->addObserver(&open, kOnNotification, "event", nullptr);
    // A filter on x admits posts from x and posts with no sender, and rejects y. When the post has
    // no sender, the filtered listener still receives x, while the open one receives null.
    const struct {
        GxObject* posted;
        std::vector<Call> expected;
    } cases[] = {
        {&x, {{"filtered", &x}, {"open", &x}}},
        {&y, {{"open", &y}}},
        {nullptr, {{"filtered", &x}, {"open", nullptr}}},
    };
    for (const auto& testCase : cases) {
        calls.clear();
        center()->postNotification("event", testCase.posted);
        EXPECT_EQ(calls, testCase.expected);
    }
}

TEST_F(GxNotificationCenterTest, SecondRegistrationOfTheSameTargetAndNameIsIgnored) {
    Listener a("A", &calls);
    GxObject filter;
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    // The second registration, with another handler and a filter, must leave one observer, and the
    // first handler must run.
    center()->addObserver(&a, kOnOther, "event", &filter);
    EXPECT_EQ(center()->getObserverCount(), 1u);
    EXPECT_TRUE(center()->observerExisted(&a, "event"));
    EXPECT_FALSE(center()->observerExisted(&a, "another"));
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}}));
}

TEST_F(GxNotificationCenterTest, RemoveObserverRemovesOnlyThatTargetAndName) {
    Listener a("A", &calls), b("B", &calls);
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->addObserver(&a, kOnOther, "second", nullptr);
    center()->addObserver(&b, kOnNotification, "event", nullptr);
    // Only the pair (a, "event") goes. Removing a name that was never registered must change
    // nothing.
    center()->removeObserver(&a, "event");
    center()->removeObserver(&a, "never registered");
    center()->postNotification("event");
    center()->postNotification("second");
    EXPECT_EQ(calls, (std::vector<Call>{{"B", nullptr}, {"A.other", nullptr}}));
}

TEST_F(GxNotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost) {
    Listener a("A", &calls), late("late", &calls);
    // late is added from inside A's handler. It must not be called in the post that is running,
    // only in the next one.
    a.duringCall = [&] { center()->addObserver(&late, kOnNotification, "event", nullptr); };
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}}));
    calls.clear();
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}, {"late", nullptr}}));
}

TEST_F(GxNotificationCenterTest, ObserverRemovedAndDestroyedDuringAPostIsNotCalled) {
    Listener a("A", &calls);
    auto* victim = new Listener("victim", &calls);
    Listener c("C", &calls);
    // victim's only reference comes from new, so this release destroys it during the post. C must
    // still be called, and victim must not be.
    a.duringCall = [&] {
        center()->removeObserver(victim, "event");
        victim->release();
    };
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->addObserver(victim, kOnNotification, "event", nullptr);
    center()->addObserver(&c, kOnNotification, "event", nullptr);
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}, {"C", nullptr}}));
}

TEST_F(GxNotificationCenterTest, PurgeDuringAPostStopsTheRemainingCalls) {
    Listener a("A", &calls), b("B", &calls);
    // Purging from inside the first handler must stop the post, so B is never reached.
    a.duringCall = [] { GxNotificationCenter::purgeNotificationCenter(); };
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->addObserver(&b, kOnNotification, "event", nullptr);
    center()->postNotification("event");
    EXPECT_EQ(calls, (std::vector<Call>{{"A", nullptr}}));
}

TEST_F(GxNotificationCenterTest, PostingANameWithoutObserversDoesNothing) {
    Listener a("A", &calls);
    center()->addObserver(&a, kOnNotification, "event", nullptr);
    center()->postNotification("nobody listens");
    // "even" is a prefix of "event". Names must match whole, so neither post reaches A.
    center()->postNotification("even");
    EXPECT_TRUE(calls.empty());
}

TEST_F(GxNotificationCenterTest, ObserverKeepsItsOwnCopyOfTheName) {
    Listener a("A", &calls);
    std::string name = "changing";
    gx::GxNotificationObserver observer(&a, kOnNotification, name.c_str(), nullptr);
    name[0] = 'X';
    // The name was changed after construction, so the observer must hold its own copy of it.
    EXPECT_STREQ(observer.getName(), "changing");
    EXPECT_EQ(observer.getTarget(), &a);
    EXPECT_EQ(observer.getHandler(), 0);
}
