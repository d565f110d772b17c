/*
 * Tests GuidRepository<int>, a hash table keyed by GUID. Its bucket array starts empty, is created
 * at kMinimumBucketCount on the first findOrInsert, and grows from 64 to 128 buckets on the 65th
 * insert. findOrInsert either stores the new value or hands back the stored one through its
 * out-pointer. remove frees a slot for later inserts, forEach visits only live values, rehash
 * accepts some sizes and rejects others, and hashOf XORs four 32-bit words of the GUID.
 */
#include <gtest/gtest.h>

#include <set>

#include "soundbank/GuidRepository.h"

namespace {

using soundkit::Guid;
using Repository = soundkit::studio::GuidRepository<int>;

// Varies data1, data3 and one data4 byte so that keys differ in several hashed words; for example,
// 16 gives data3 112 and data4[5] 2. The other fields keep whatever Guid's default construction
// gives them.
Guid guidNumber(std::uint32_t number) {
    Guid guid;
    guid.data1 = number;
    guid.data3 = static_cast<std::uint16_t>(number * 7);
    guid.data4[5] = static_cast<std::uint8_t>(number >> 3);
    return guid;
}

TEST(GuidRepository, EmptyTableAcceptsItsFirstInsert) {
    Repository repository;
    ASSERT_EQ(repository.bucketCount(), 0u);
    int* existing = nullptr;
    ASSERT_EQ(repository.findOrInsert(guidNumber(1), 10, &existing), soundkit::kResultOk);
    // A pointer still null after the call means no earlier value was stored under the key.
    EXPECT_EQ(existing, nullptr);
    EXPECT_EQ(repository.bucketCount(), Repository::kMinimumBucketCount);
    ASSERT_NE(repository.find(guidNumber(1)), nullptr);
    EXPECT_EQ(*repository.find(guidNumber(1)), 10);
}

TEST(GuidRepository, SecondInsertOfAKeyReturnsTheStoredValue) {
    Repository repository;
    int* existing = nullptr;
    ASSERT_EQ(repository.findOrInsert(guidNumber(5), 1, &existing), soundkit::kResultOk);
    ASSERT_EQ(repository.findOrInsert(guidNumber(5), 2, &existing), soundkit::kResultOk);
    ASSERT_NE(existing, nullptr);
    // The first stored value, 1, wins: a second insert of the same key does not overwrite it.
    EXPECT_EQ(*existing, 1);
    EXPECT_EQ(repository.count(), 1u);
    // A null out-pointer is rejected with kResultInternal, even for a key that is not yet stored.
    EXPECT_EQ(repository.findOrInsert(guidNumber(6), 3, nullptr), soundkit::kResultInternal);
}

TEST(GuidRepository, GrowsFrom64To128OnThe65thInsertAndFindsEverything) {
    Repository repository;
    int* existing = nullptr;
    for (std::uint32_t i = 0; i < 64; ++i) {
        ASSERT_EQ(repository.findOrInsert(guidNumber(i), static_cast<int>(i), &existing), soundkit::kResultOk);
    }
    EXPECT_EQ(repository.bucketCount(), 64u);
    ASSERT_EQ(repository.findOrInsert(guidNumber(64), 64, &existing), soundkit::kResultOk);
    EXPECT_EQ(repository.bucketCount(), 128u);
    for (std::uint32_t i = 0; i <= 64; ++i) {
        const int* value = repository.find(guidNumber(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, static_cast<int>(i));
    }
}

TEST(GuidRepository, RemovedEntriesAreReusedAndVisitsSeeOnlyLiveValues) {
    Repository repository;
    int* existing = nullptr;
    for (std::uint32_t i = 0; i < 10; ++i) {
        ASSERT_EQ(repository.findOrInsert(guidNumber(i), static_cast<int>(i), &existing), soundkit::kResultOk);
    }
    EXPECT_TRUE(repository.remove(guidNumber(3)));
    EXPECT_FALSE(repository.remove(guidNumber(3)));
    EXPECT_EQ(repository.find(guidNumber(3)), nullptr);
    // One removal and one insert bring the count back to 10 - 1 + 1 = 10.
    ASSERT_EQ(repository.findOrInsert(guidNumber(42), 42, &existing), soundkit::kResultOk);
    EXPECT_EQ(repository.count(), 10u);

    std::multiset<int> visited;
    // A multiset makes the check independent of bucket order, and the missing 3 shows that removed
    // entries are not visited.
    repository.forEach([&](int value) {
        visited.insert(value);
        return true;
    });
    EXPECT_EQ(visited, (std::multiset<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 42}));
}

TEST(GuidRepository, RehashRefusesToShrinkOrToLeaveAPowerOfTwo) {
    Repository repository;
    int* existing = nullptr;
    ASSERT_EQ(repository.findOrInsert(guidNumber(1), 1, &existing), soundkit::kResultOk);
    // 100 is not a power of two and is rejected, and so is 32. The larger power of two, 256, is
    // accepted, and the existing entry is still found after the move.
    EXPECT_EQ(repository.rehash(32), soundkit::kResultInternal);
    EXPECT_EQ(repository.rehash(100), soundkit::kResultInternal);
    EXPECT_EQ(repository.rehash(256), soundkit::kResultOk);
    EXPECT_NE(repository.find(guidNumber(1)), nullptr);
}

TEST(GuidRepository, BucketHashIsTheXorOfTheFourStoredWords) {
    Guid guid;
    guid.data1 = 0x11111111u;
    guid.data2 = 0x2222;
    guid.data3 = 0x3333;
    guid.data4 = {0x44, 0x44, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55};
    // data2 and data3 form one word with data3 in the high half, 0x33332222, and data4 gives
    // 0x44444444 and 0x55555555; the XOR of all four works out to 0x33332222.
    EXPECT_EQ(Repository::hashOf(guid), 0x11111111u ^ 0x33332222u ^ 0x44444444u ^ 0x55555555u);
}

}  // namespace
