/*
 * Checks that GuidList keeps its GUIDs in order as a value container. numbered builds runs of
 * distinct GUIDs, listOf pushes them into a fresh list, and expectHolds compares size, emptiness
 * and element order against the source vector. The first test runs lengths 0, 1, 2 and 5 through
 * copy and move construction, copy and move assignment between every pair of lengths,
 * self-assignment, and clear followed by reuse. The second test appends an element read from the
 * list itself while the list grows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "soundbank/GuidList.h"
#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {
namespace {

using soundkit::Guid;
using soundkit::studio::GuidList;

std::vector<Guid> numbered(std::uint32_t first, std::size_t count) {
    std::vector<Guid> guids;
    for (std::size_t i = 0; i < count; ++i) {
        guids.push_back(makeGuid(first + static_cast<std::uint32_t>(i)));
    }
    return guids;
}

GuidList listOf(const std::vector<Guid>& guids) {
    GuidList list;
    for (const Guid& guid : guids) {
        list.push_back(guid);
    }
    return list;
}

void expectHolds(const GuidList& list, const std::vector<Guid>& guids) {
    // ASSERT rather than EXPECT: on a size mismatch the test stops before std::equal can read past
    // guids.end().
    ASSERT_EQ(list.size(), guids.size());
    EXPECT_EQ(list.empty(), guids.empty());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), guids.begin()));
}

// Lengths on both sides of the one GUID held in place, copied, moved and assigned over each other.
TEST(GuidList, KeepsItsGuidsThroughGrowthCopiesAndMoves) {
    const std::vector<std::size_t> lengths = {0, 1, 2, 5};
    for (std::size_t length : lengths) {
        const std::vector<Guid> guids = numbered(100, length);
        GuidList list = listOf(guids);
        expectHolds(list, guids);

        GuidList copy(list);
        expectHolds(copy, guids);
        EXPECT_TRUE(copy == list);

        GuidList moved(std::move(copy));
        expectHolds(moved, guids);
        // The moved-from source must be left empty, and the test relies on that state.
        EXPECT_TRUE(copy.empty());

        for (std::size_t otherLength : lengths) {
            const std::vector<Guid> others = numbered(500, otherLength);
            GuidList target = listOf(others);
            target = list;
            expectHolds(target, guids);
            GuidList movedInto = listOf(others);
            movedInto = std::move(target);
            expectHolds(movedInto, guids);
            // The two runs start at 100 and 500, so lists built from them are equal only when both
            // lengths are 0.
            EXPECT_EQ(list == listOf(others), guids == others) << length << " " << otherLength;
        }

        const GuidList& itself = list;
        // Assigns the list to itself through a const reference, which must leave the contents
        // intact.
        list = itself;
        expectHolds(list, guids);
        list.clear();
        list.push_back(makeGuid(9));
        expectHolds(list, {makeGuid(9)});
    }
}

TEST(GuidList, AddingAGuidOfTheListItselfWhileItGrows) {
    GuidList list = {makeGuid(1)};
    // The pushed value is a reference into the list's own storage, so it must be read before any
    // growth moves that storage; all three entries must come out as makeGuid(1).
    list.push_back(*list.begin());
    list.push_back(*list.begin());
    expectHolds(list, {makeGuid(1), makeGuid(1), makeGuid(1)});
}

}  // namespace
}  // namespace soundbank_test
