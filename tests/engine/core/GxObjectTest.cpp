/*
 * Tests GxObject reference counting, object ids, and the live-object count. It also tests
 * autorelease pools kept by the shared GxPoolManager, and copying through GxZone. LifeProbe
 * objects append their label to deaths when they are destroyed, so tests read the order of
 * destruction from that vector. TearDown purges the pool manager, so each test starts with no
 * pools, which several tests assert.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxAutoreleasePool.h"
#include "engine/core/GxObject.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxScriptEngineManager.h"
#include "engine/core/GxScriptHandlerEntry.h"
#include "engine/core/GxString.h"
#include "tests/engine/core/LifeProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using gx::GxObject;
using gx::GxPoolManager;
using gx_test::LifeProbe;

namespace {

class GxObjectTest : public testing::Test {
protected:
    // Purging drains every pool left over by the test and drops the singleton. The next
    // sharedPoolManager call then starts empty.
    void TearDown() override { GxPoolManager::purgePoolManager(); }

    GxPoolManager* pools() { return GxPoolManager::sharedPoolManager(); }

    std::vector<int> deaths;
};

// A class that copies through the zone: the subclass creates the copy, the base fills its part.
class Base : public GxObject {
public:
    int baseValue = 0;
    // If the zone already carries a copy, a subclass made it, and Base only fills in its own
    // field. Otherwise Base is the most derived class, so it allocates the copy and wraps it in a
    // zone of its own. The unique_ptr frees that zone on return, not the copy.
    GxObject* copyWithZone(gx::GxZone* zone) override {
        std::unique_ptr<gx::GxZone> ownZone;
        Base* copied = nullptr;
        if (zone != nullptr && zone->copyObject != nullptr) {
            copied = static_cast<Base*>(zone->copyObject);
        } else {
            copied = new Base();
            ownZone.reset(new gx::GxZone(copied));
            zone = ownZone.get();
        }
        // The GxObject part is filled through the same zone. Its return value is ignored, because
        // copied is already known.
        GxObject::copyWithZone(zone);
        copied->baseValue = baseValue;
        return copied;
    }
};

class Derived : public Base {
public:
    int derivedValue = 0;
    // Derived makes the copy first and hands it down through the zone, so Base fills the same
    // object instead of creating a second one.
    GxObject* copyWithZone(gx::GxZone* zone) override {
        std::unique_ptr<gx::GxZone> ownZone;
        Derived* copied = nullptr;
        if (zone != nullptr && zone->copyObject != nullptr) {
            copied = static_cast<Derived*>(zone->copyObject);
        } else {
            copied = new Derived();
            ownZone.reset(new gx::GxZone(copied));
            zone = ownZone.get();
        }
        Base::copyWithZone(zone);
        copied->derivedValue = derivedValue;
        return copied;
    }
};

}  // namespace

TEST_F(GxObjectTest, RetainAndReleaseKeepTheObjectUntilTheLastReference) {
    auto* probe = new LifeProbe(1, &deaths);
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->retainCount(), 2u);
    probe->release();
    EXPECT_TRUE(deaths.empty());
    probe->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(GxObjectTest, IdsIncreaseByOnePerObject) {
    GxObject a;
    GxObject b;
    EXPECT_EQ(b.getObjectId(), a.getObjectId() + 1);
}

TEST_F(GxObjectTest, TheLiveCountFollowsObjectsMadeAndDeleted) {
    const uint32_t before = GxObject::liveObjectCount();
    auto* first = new LifeProbe(1, &deaths);
    {
        // A stack object counts as live until its scope ends, just as a heap object does.
        GxObject onTheStack;
        EXPECT_EQ(GxObject::liveObjectCount(), before + 2);
    }
    EXPECT_EQ(GxObject::liveObjectCount(), before + 1);
    // A balanced retain and release must leave the object alive and counted.
    first->retain();
    first->release();
    EXPECT_EQ(GxObject::liveObjectCount(), before + 1) << "still held";
    first->release();
    EXPECT_EQ(GxObject::liveObjectCount(), before);
}

// Autoreleasing with no pool must create the bottom pool and put the object in it.
TEST_F(GxObjectTest, AutoreleaseBeforeAnyPoolCreatesTheBottomPool) {
    EXPECT_EQ(pools()->getPoolCount(), 0u);
    EXPECT_EQ(pools()->getCurrentPool(), nullptr);
    (new LifeProbe(1, &deaths))->autorelease();
    EXPECT_EQ(pools()->getPoolCount(), 1u);
    ASSERT_NE(pools()->getCurrentPool(), nullptr);
    EXPECT_EQ(pools()->getCurrentPool()->count(), 1u);
}

// A drain releases once per autorelease. survives goes from 2 to 1 and lives on; dies goes from 1
// to 0.
TEST_F(GxObjectTest, UnretainedAutoreleasedObjectDiesAtTheDrainAndARetainedOneSurvives) {
    auto* dies = new LifeProbe(1, &deaths);
    auto* survives = new LifeProbe(2, &deaths);
    dies->autorelease();
    survives->autorelease();
    survives->retain();
    EXPECT_EQ(survives->retainCount(), 2u);
    EXPECT_EQ(survives->getAutoreleaseCount(), 1u);
    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(survives->retainCount(), 1u);
    EXPECT_EQ(survives->getAutoreleaseCount(), 0u);
    survives->release();
}

// Retained, the count is 2. Each of the two entries releases once at the drain, so 2 goes to 0 and
// the object dies there.
TEST_F(GxObjectTest, ObjectAutoreleasedTwiceIsReleasedTwiceAtTheDrain) {
    auto* probe = new LifeProbe(1, &deaths);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    EXPECT_EQ(probe->getAutoreleaseCount(), 2u);
    EXPECT_EQ(pools()->getCurrentPool()->count(), 2u);
    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

// The drain releases in reverse order of autorelease, so labels 1 to 4 die as 4, 3, 2, 1.
TEST_F(GxObjectTest, DrainReleasesInReverseOrderOfAutorelease) {
    for (int label = 1; label <= 4; ++label) {
        (new LifeProbe(label, &deaths))->autorelease();
    }
    pools()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{4, 3, 2, 1}));
}

// The first push creates the bottom pool. The second push stacks a pool above it.
TEST_F(GxObjectTest, PopKeepsTheBottomPoolAndRemovesPushedOnes) {
    pools()->push();
    gx::GxAutoreleasePool* bottom = pools()->getCurrentPool();
    (new LifeProbe(1, &deaths))->autorelease();
    pools()->push();
    EXPECT_EQ(pools()->getPoolCount(), 2u);
    EXPECT_NE(pools()->getCurrentPool(), bottom);
    (new LifeProbe(2, &deaths))->autorelease();

    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{2}) << "only the pushed pool drains";
    EXPECT_EQ(pools()->getPoolCount(), 1u);
    EXPECT_EQ(pools()->getCurrentPool(), bottom);

    // Popping the last pool drains it but keeps it as the current pool.
    pools()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{2, 1}));
    EXPECT_EQ(pools()->getPoolCount(), 1u) << "the bottom pool is never removed by pop";
    EXPECT_EQ(pools()->getCurrentPool(), bottom);
}

TEST_F(GxObjectTest, PopWithoutAnyPoolDoesNothing) {
    pools()->pop();
    EXPECT_EQ(pools()->getPoolCount(), 0u);
    // Purging twice in a row, with no pools, must be harmless.
    GxPoolManager::purgePoolManager();
    GxPoolManager::purgePoolManager();
}

TEST_F(GxObjectTest, ObjectDeletedWhileInTheCurrentPoolLeavesNoEntryBehind) {
    auto* probe = new LifeProbe(1, &deaths);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    // Deleting the object directly must remove both of its entries from the pool. Otherwise the
    // drain would release a destroyed object.
    delete probe;
    EXPECT_EQ(pools()->getCurrentPool()->count(), 0u);
    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(GxObjectTest, ObjectDeletedBetweenOtherPoolEntriesLeavesTheirOrder) {
    LifeProbe* probes[] = {new LifeProbe(1, &deaths), new LifeProbe(2, &deaths), new LifeProbe(3, &deaths)};
    auto* deleted = new LifeProbe(9, &deaths);
    deleted->retain();
    probes[0]->autorelease();
    deleted->autorelease();
    probes[1]->autorelease();
    deleted->autorelease();
    probes[2]->autorelease();
    // 9 dies at the delete, before the drain. Its two entries vanish, and the other three still
    // drain in reverse: 3, 2, 1.
    delete deleted;
    EXPECT_EQ(pools()->getCurrentPool()->count(), 3u);
    pools()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{9, 3, 2, 1}));
}

TEST_F(GxObjectTest, ObjectDeletedWhileSittingInALowerPoolLeavesNoEntryBehind) {
    auto* probe = new LifeProbe(1, &deaths);
    probe->autorelease();
    gx::GxAutoreleasePool* bottom = pools()->getCurrentPool();
    pools()->push();
    // The entry sits in the bottom pool, not in the current one, and must still be removed.
    delete probe;
    EXPECT_EQ(bottom->count(), 0u);
    pools()->pop();
    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(GxObjectTest, ObjectAutoreleasedByADestructorDuringTheDrainIsDrainedToo) {
    struct Handoff : GxObject {
        LifeProbe* orphan;
        explicit Handoff(LifeProbe* probe) : orphan(probe) {}
        // This destructor autoreleases another object while the pool is draining. The drain must
        // take that object as well and leave the pool empty.
        ~Handoff() override { orphan->autorelease(); }
    };
    (new Handoff(new LifeProbe(1, &deaths)))->autorelease();
    pools()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(pools()->getCurrentPool()->count(), 0u);
}

TEST_F(GxObjectTest, PurgingTheManagerDrainsEveryPoolBottomFirst) {
    (new LifeProbe(1, &deaths))->autorelease();
    pools()->push();
    (new LifeProbe(2, &deaths))->autorelease();
    // Unlike pop's reverse order within a pool, purging drains the bottom pool before the pushed
    // one.
    GxPoolManager::purgePoolManager();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
    EXPECT_EQ(GxPoolManager::existingPoolManager(), nullptr);
    EXPECT_EQ(pools()->getPoolCount(), 0u) << "a fresh manager starts empty";
}

TEST_F(GxObjectTest, CopyOfAClassWithoutCopyWithZoneIsNull) {
    GxObject plain;
    EXPECT_EQ(plain.copy(), nullptr);
}

// original.copy() must go through Derived::copyWithZone and return one new Derived with both
// levels filled. The copy is retained once by the caller and is not autoreleased.
TEST_F(GxObjectTest, CopyThroughTheZoneFillsEveryLevelOfOneNewObject) {
    Derived original;
    original.baseValue = 3;
    original.derivedValue = 4;
    GxObject* copied = original.copy();
    auto* derivedCopy = dynamic_cast<Derived*>(copied);
    ASSERT_NE(derivedCopy, nullptr);
    EXPECT_NE(derivedCopy, &original);
    EXPECT_EQ(derivedCopy->baseValue, 3);
    EXPECT_EQ(derivedCopy->derivedValue, 4);
    EXPECT_EQ(derivedCopy->retainCount(), 1u);
    EXPECT_EQ(derivedCopy->getAutoreleaseCount(), 0u) << "a copy is owned by the caller";
    copied->release();
}

TEST_F(GxObjectTest, EqualityOfPlainObjectsIsIdentity) {
    GxObject a;
    GxObject b;
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
}

TEST_F(GxObjectTest, ScriptHooksStayInert) {
    // With no script engine, objects have script id 0. Handler entries get consecutive ids and
    // come back already autoreleased.
    EXPECT_EQ(gx::GxScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    GxObject object;
    EXPECT_EQ(object.getScriptId(), 0);
    auto* first = gx::GxTouchScriptHandlerEntry::create(0, true, -5, false);
    auto* second = gx::GxTouchScriptHandlerEntry::create(0, false, 3, true);
    EXPECT_EQ(second->getEntryId(), first->getEntryId() + 1);
    EXPECT_EQ(first->getAutoreleaseCount(), 1u);
    EXPECT_TRUE(first->isMultiTouches());
    EXPECT_EQ(first->getPriority(), -5);
    EXPECT_TRUE(second->getSwallowsTouches());
}
