/*
 * Exercises GxArray and the C-style storage beneath it: growth of the object and value blocks,
 * first-occurrence search and removal, and retain counts through add, remove, replace and copy. It
 * also checks that order survives removals that free slots at the front, and tests the create
 * helpers with the autorelease pool. Most tests hold stack GxObjects, whose count starts at 1, and
 * empty the array before returning so no reference outlives its object. deaths collects LifeProbe
 * labels, and the tests expect them in the order the probes are destroyed.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxArrayStorage.h"
#include "engine/core/GxAutoreleasePool.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"
#include "engine/core/GxTypeInfo.h"
#include "tests/engine/core/LifeProbe.h"

#include <gtest/gtest.h>

#include <vector>

using gx::GxArray;
using gx::GxObject;
using gx::GxPoolManager;
using gx_test::LifeProbe;

namespace {

class GxArrayTest : public testing::Test {
protected:
    // Purging the pool manager after each test keeps autoreleased arrays from one test out of the
    // next.
    void TearDown() override { GxPoolManager::purgePoolManager(); }

    std::vector<int> deaths;
};

// Copies the items into a vector so whole contents compare with one EXPECT_EQ.
std::vector<GxObject*> itemsOf(const GxArray& array) {
    return std::vector<GxObject*>(array.begin(), array.end());
}

}  // namespace

TEST_F(GxArrayTest, StorageStartsWithCapacityOneAndGrowsByDoubling) {
    gx::gxArray* storage = gx::gxArrayNew(0);
    EXPECT_EQ(storage->capacity, 1u);
    GxObject a, b, c;
    std::vector<uint32_t> capacities;
    // Capacity 1 holds the first item; the second append doubles it to 2 and the third to 4.
    for (GxObject* object : {&a, &b, &c}) {
        gx::gxArrayAppendObjectWithResize(storage, object);
        capacities.push_back(storage->capacity);
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4}));
    // 2 is the stack object's own count plus the storage's reference; freeing the storage gives it
    // back and, as the test expects, nulls the pointer.
    EXPECT_EQ(a.retainCount(), 2u);
    gx::gxArrayFree(storage);
    EXPECT_EQ(storage, nullptr);
    EXPECT_EQ(a.retainCount(), 1u);
}

TEST_F(GxArrayTest, ValueStorageKeepsAFreeSlotAfterEveryAppend) {
    gx::gxCArray* values = gx::gxCArrayNew(1);
    int first = 0;
    // One append into capacity 1 already grows the block to 2, leaving a free slot.
    gx::gxCArrayAppendValueWithResize(values, &first);
    EXPECT_EQ(values->count, 1u);
    EXPECT_EQ(values->capacity, 2u);
    gx::gxCArrayFree(values);
}

TEST_F(GxArrayTest, ValueStorageRemovesTheFirstOccurrenceAndKeepsOrder) {
    gx::gxCArray* values = gx::gxCArrayNew(0);
    int a = 0, b = 0, c = 0, absent = 0;
    for (void* value : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&a),
                        static_cast<void*>(&c)}) {
        gx::gxCArrayAppendValueWithResize(values, value);
    }
    // Removing an absent value changes nothing.
    gx::gxCArrayRemoveValue(values, &absent);
    EXPECT_EQ(values->count, 4u);
    // Only the first &a goes; the later one keeps its place between b and c.
    gx::gxCArrayRemoveValue(values, &a);
    ASSERT_EQ(values->count, 3u);
    EXPECT_EQ(values->items[0], &b);
    EXPECT_EQ(values->items[1], &a);
    EXPECT_EQ(values->items[2], &c);
    EXPECT_TRUE(gx::gxCArrayContainsValue(values, &c));
    gx::gxCArrayRemoveAllValues(values);
    EXPECT_FALSE(gx::gxCArrayContainsValue(values, &c));
    gx::gxCArrayFree(values);
}

TEST_F(GxArrayTest, IndexSearchFindsTheFirstOccurrenceOrTheInvalidIndex) {
    GxArray array;
    GxObject a, b, absent;
    array.addObject(&a);
    array.addObject(&b);
    array.addObject(&a);
    EXPECT_EQ(array.indexOfObject(&a), 0u);
    EXPECT_EQ(array.indexOfObject(&b), 1u);
    EXPECT_EQ(array.indexOfObject(&absent), 0xFFFFFFFFu);
    EXPECT_FALSE(array.containsObject(&absent));
    EXPECT_EQ(a.retainCount(), 3u) << "each appearance holds its own reference";
    array.removeAllObjects();
}

TEST_F(GxArrayTest, RemoveWithoutReleaseLeavesTheCountOneHigher) {
    GxObject kept, released;
    GxArray array;
    array.addObject(&kept);
    array.addObject(&released);
    // Passing false leaves kept's reference in place, which kept.release() below balances.
    array.removeObject(&kept, false);
    array.removeObject(&released);
    EXPECT_EQ(kept.retainCount(), released.retainCount() + 1);
    EXPECT_EQ(array.count(), 0u);
    kept.release();
}

TEST_F(GxArrayTest, InsertAndRemoveAtIndexMoveTheTail) {
    GxArray array;
    GxObject a, b, c, d;
    array.addObject(&a);
    array.addObject(&c);
    array.insertObject(&b, 1);
    // Index 3 equals the count, so this insert appends.
    array.insertObject(&d, 3);
    EXPECT_EQ(itemsOf(array), (std::vector<GxObject*>{&a, &b, &c, &d}));
    array.removeObjectAtIndex(0);
    // After dropping index 0 the list is b, c, d, so index 2 is d.
    array.removeObjectAtIndex(2);
    EXPECT_EQ(itemsOf(array), (std::vector<GxObject*>{&b, &c}));
    array.removeAllObjects();
}

TEST_F(GxArrayTest, RemoveAllReleasesLastFirstAndKeepsTheCapacity) {
    GxArray array;
    for (int label = 1; label <= 5; ++label) {
        auto* probe = new LifeProbe(label, &deaths);
        array.addObject(probe);
        // The array now holds the only reference, so removeAllObjects destroys each probe; the
        // expected 5 down to 1 shows it releases from the end.
        probe->release();
    }
    const uint32_t capacity = array.capacity();
    array.removeAllObjects();
    EXPECT_EQ(deaths, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.capacity(), capacity);
}

// Removals from the front half leave free slots at the front of the block; later appends, inserts
// and growth must see the same list a plain vector would hold.
TEST_F(GxArrayTest, RemovalsAnywhereKeepTheOrderThroughLaterAppendsInsertsAndGrowth) {
    GxArray array;
    GxObject objects[40];
    std::vector<GxObject*> model;
    auto append = [&](int index) {
        array.addObject(&objects[index]);
        model.push_back(&objects[index]);
    };
    auto removeAt = [&](uint32_t index) {
        GxObject* removed = array.objectAtIndex(index);
        array.removeObjectAtIndex(index);
        model.erase(model.begin() + index);
        // A count of 1 means the array released the removed object exactly once.
        EXPECT_EQ(removed->retainCount(), 1u);
    };
    for (int index = 0; index < 16; ++index) {
        append(index);
    }
    const uint32_t grownCapacity = array.capacity();
    // The sequence mixes repeated front removals, which leave free slots before the first item,
    // with interior ones; each step is checked against the vector model.
    const uint32_t removals[] = {0, 0, 1, 5, 9, 0, 2};
    for (uint32_t index : removals) {
        removeAt(index);
        ASSERT_EQ(itemsOf(array), model);
    }
    array.insertObject(&objects[16], 0);
    model.insert(model.begin(), &objects[16]);
    array.insertObject(&objects[17], 3);
    model.insert(model.begin() + 3, &objects[17]);
    for (int index = 18; index < 40; ++index) {
        append(index);
        ASSERT_EQ(itemsOf(array), model);
    }
    while (array.count() > 1) {
        // count / 3 keeps choosing a point in the front third until one item remains.
        removeAt(array.count() / 3);
        ASSERT_EQ(itemsOf(array), model);
    }
    removeAt(0);
    EXPECT_GE(array.capacity(), grownCapacity) << "an emptied array has its whole block again";
    append(0);
    EXPECT_EQ(itemsOf(array), model);
    array.removeAllObjects();
}

TEST_F(GxArrayTest, ReplaceAtIndexSwapsTheItemAndReleasesTheOldOneOnce) {
    GxArray array;
    GxObject a, b, c, x;
    for (GxObject* object : {&a, &b, &c}) {
        array.addObject(object);
    }
    array.replaceObjectAtIndex(1, &x);
    EXPECT_EQ(itemsOf(array), (std::vector<GxObject*>{&a, &x, &c}));
    // b returns to its own count of 1 and x gains the array's reference.
    EXPECT_EQ(b.retainCount(), 1u);
    EXPECT_EQ(x.retainCount(), 2u);
    array.removeAllObjects();
}

TEST_F(GxArrayTest, CreateWithObjectsAppendsThemInOrder) {
    GxObject a, b;
    // The argument list ends at nullptr; popping the pool releases the autoreleased array and with
    // it its hold on a.
    GxArray* array = GxArray::create(&a, &b, nullptr);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(itemsOf(*array), (std::vector<GxObject*>{&a, &b}));
    GxPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(a.retainCount(), 1u);
}

TEST_F(GxArrayTest, CreateWithObjectsStoresTheObjectPartOfClassesWithSeveralBases) {
    struct Tagged : gx::TypeInfo, GxObject {
        // With TypeInfo as the first base, the GxObject part may sit at another address than the
        // Tagged object, so the stored pointer must be the converted one; the count of 3 is the
        // object's own 1 plus one per entry.
        uint32_t getClassTypeInfo() override { return 7; }
    };
    Tagged tagged;
    GxArray* array = GxArray::create(&tagged, &tagged, nullptr);
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(1), static_cast<GxObject*>(&tagged));
    EXPECT_EQ(tagged.retainCount(), 3u);
    // The array is autoreleased and outlives tagged until TearDown purges the pool, so it is
    // emptied here first.
    array->removeAllObjects();
}

TEST_F(GxArrayTest, CreateWithANullFirstObjectIsNullAndLeavesNoPoolEntry) {
    // A fresh pool makes the count check see only what this create adds.
    GxPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(GxArray::create(nullptr), nullptr);
    EXPECT_EQ(GxPoolManager::sharedPoolManager()->getCurrentPool()->count(), 0u);
}

TEST_F(GxArrayTest, CreateWithArrayIsADeepCopyOfEqualButDistinctItems) {
    GxArray* source = GxArray::create();
    source->addObject(gx::GxString::create("one"));
    source->addObject(gx::GxString::create("two"));
    GxArray* copied = GxArray::createWithArray(source);
    ASSERT_EQ(copied->count(), 2u);
    for (uint32_t index = 0; index < 2; ++index) {
        EXPECT_NE(copied->objectAtIndex(index), source->objectAtIndex(index));
        EXPECT_TRUE(copied->objectAtIndex(index)->isEqual(source->objectAtIndex(index)));
        // A count of 1 means each copy is owned by the copied array alone.
        EXPECT_EQ(copied->objectAtIndex(index)->retainCount(), 1u);
    }
}

TEST_F(GxArrayTest, DeepCopySkipsItemsThatCannotBeCopied) {
    GxArray source;
    GxObject uncopyable;
    source.addObject(gx::GxString::create("kept"));
    source.addObject(&uncopyable);
    // Stdout is captured and dropped around the copy; the test expects the plain GxObject to be
    // left out of the result.
    testing::internal::CaptureStdout();
    GxObject* copied = source.copy();
    testing::internal::GetCapturedStdout();
    auto* copiedArray = static_cast<GxArray*>(copied);
    ASSERT_EQ(copiedArray->count(), 1u);
    EXPECT_STREQ(static_cast<gx::GxString*>(copiedArray->objectAtIndex(0))->getCString(), "kept");
    copied->release();
    source.removeAllObjects();
}

TEST_F(GxArrayTest, AddingAnArrayToItselfDoublesItsItems) {
    GxArray array;
    GxObject a, b;
    array.addObject(&a);
    array.addObject(&b);
    // Only the two items present before the call are appended, giving a, b, a, b rather than a
    // growing loop.
    array.addObjectsFromArray(&array);
    EXPECT_EQ(itemsOf(array), (std::vector<GxObject*>{&a, &b, &a, &b}));
    array.removeAllObjects();
}

TEST_F(GxArrayTest, InitStartsAgainEmptyWithCapacityOne) {
    GxArray array(8);
    auto* probe = new LifeProbe(1, &deaths);
    array.addObject(probe);
    probe->release();
    // init releases the probe, as deaths shows, and resets the capacity to 1; initWithCapacity(0)
    // also ends at capacity 1.
    EXPECT_TRUE(array.init());
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_TRUE(array.initWithCapacity(0));
    EXPECT_EQ(array.capacity(), 1u);
}
