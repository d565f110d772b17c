/*
 * Exercises the path table that maps Studio paths to GUIDs and back, ignoring ASCII case. Each
 * table comes from the bank writer's StringTableBuilder, is copied field by field into a
 * PathTable, and must pass validate() before any lookup runs on it. The fixture builds one table
 * from kPaths, giving the path at index i the GUID guidNumber(i + 1), so every test can predict a
 * path's GUID from its position. Standalone tests cover truncation into short buffers, the empty
 * table and the builder's refusals, and one fixture test covers the corruptions that validate()
 * must reject.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "soundbank/PathTable.h"
#include "tools/bankwriter/StringTableBuilder.h"

namespace {

using soundkit::Guid;
using soundkit::studio::findGUIDInStringTable;
using soundkit::studio::getPathForGUID;
using soundkit::studio::getPathFromStringTable;
using soundkit::studio::lookupPathInStringTable;
using soundkit::studio::PathNode;
using soundkit::studio::PathTable;

// Gives each number its own GUID by scaling it into data1 and putting its low byte into the last
// byte of data4. Every other field keeps the value a default-constructed Guid has. Numbers 1 to 8
// belong to fixture paths, so 99 yields a GUID that no path owns.
Guid guidNumber(std::uint32_t number) {
    Guid guid;
    guid.data1 = number * 0x01000193u;
    guid.data4[7] = static_cast<std::uint8_t>(number);
    return guid;
}

// Copies each builder node pair into a PathNode in the same order, and copies the other four
// arrays unchanged, so the PathTable reads exactly what the builder produced.
PathTable tableFrom(const bankwriter::StringTableData& data) {
    PathTable table;
    for (const auto& node : data.nodes) {
        table.nodes.push_back(PathNode{node.first, node.second});
    }
    table.guids = data.guids;
    table.characters = data.characters;
    table.leafLinks = data.leafLinks;
    table.parentLinks = data.parentLinks;
    return table;
}

// Chosen so that "click" is a prefix of "clicks", "bus:/" is a prefix of the other buses, and
// stored names mix upper and lower case. The path at index i gets GUID number i + 1.
const char* const kPaths[] = {
    "event:/General/click", "event:/General/clicks", "event:/General/Badge", "event:/Music/Theme",
    "bus:/", "bus:/bruitage", "bus:/Music", "vca:/Everything",
};

class PathTableTest : public ::testing::Test {
protected:
    // A fatal assertion here stops SetUp, and the test body is then not run, so every fixture test
    // works on a table that was built and validated.
    void SetUp() override {
        bankwriter::StringTableBuilder builder;
        for (std::uint32_t i = 0; i < std::size(kPaths); ++i) {
            ASSERT_TRUE(builder.add(kPaths[i], guidNumber(i + 1)));
        }
        bankwriter::StringTableData data;
        ASSERT_TRUE(builder.build(&data));
        table = tableFrom(data);
        ASSERT_EQ(table.validate(), soundkit::kResultOk);
    }

    PathTable table;
};

// A round trip for each path: the lookup yields the GUID expected from its position, and
// getPathForGUID writes the path back in its stored case. needed counts the terminating NUL, so
// "event:/General/click" (20 characters) reports 21. The 64-byte buffer is larger than the longest
// path, which has 21 characters plus the NUL.
TEST_F(PathTableTest, EveryPathFindsItsGuidAndBackInStoredCase) {
    for (std::uint32_t i = 0; i < std::size(kPaths); ++i) {
        Guid found;
        ASSERT_EQ(lookupPathInStringTable(table, kPaths[i], &found), soundkit::kResultOk) << kPaths[i];
        EXPECT_EQ(found, guidNumber(i + 1)) << kPaths[i];
        char buffer[64];
        std::size_t needed = 0;
        ASSERT_EQ(getPathForGUID(table, found, buffer, sizeof buffer, &needed), soundkit::kResultOk);
        EXPECT_STREQ(buffer, kPaths[i]);
        EXPECT_EQ(needed, std::strlen(kPaths[i]) + 1);
    }
}

// Mixed-case input reaches index 0 and index 5, which are GUID numbers 1 and 6.
TEST_F(PathTableTest, LookupIgnoresAsciiCase) {
    Guid found;
    ASSERT_EQ(lookupPathInStringTable(table, "EVENT:/general/CLICK", &found), soundkit::kResultOk);
    EXPECT_EQ(found, guidNumber(1));
    ASSERT_EQ(lookupPathInStringTable(table, "Bus:/BRUITAGE", &found), soundkit::kResultOk);
    EXPECT_EQ(found, guidNumber(6));
}

// A match must end exactly where a stored path ends. A cut-off name, an extra character, a
// trailing slash, a bare type prefix, an unknown type and the empty string all give
// kResultNotFound, never a partial hit.
TEST_F(PathTableTest, PrefixesAndContinuationsAreNotFound) {
    for (const char* path : {"event:/General/cli", "event:/General/clickss", "event:/General/click/", "event:",
                             "bus:/bruitag", "snapshot:/x", ""}) {
        Guid found;
        EXPECT_EQ(lookupPathInStringTable(table, path, &found), soundkit::kResultNotFound) << path;
    }
}

// The returned value is an index into table.guids, so it is checked by reading that slot. GUID 99
// was never added, so the search gives -1 and getPathForGUID gives kResultNotFound; needed may be
// nullptr here.
TEST_F(PathTableTest, FindGuidBisectsTheSortedArray) {
    for (std::uint32_t i = 0; i < std::size(kPaths); ++i) {
        const int index = findGUIDInStringTable(table, guidNumber(i + 1));
        ASSERT_GE(index, 0);
        EXPECT_EQ(table.guids[index], guidNumber(i + 1));
    }
    EXPECT_EQ(findGUIDInStringTable(table, guidNumber(99)), -1);
    char buffer[8];
    EXPECT_EQ(getPathForGUID(table, guidNumber(99), buffer, sizeof buffer, nullptr), soundkit::kResultNotFound);
}

// A 30-character path needs 31 bytes. A 10-byte buffer receives the first 9 characters plus the
// NUL and the result kResultTruncated. A null buffer of size 0 only reports needed, and that
// counts as success.
TEST(PathTable, LongPathIntoShortBufferIsTruncated) {
    const std::string path = "event:/A/abcdefghijklmnopqrstu";
    ASSERT_EQ(path.size(), 30u);
    bankwriter::StringTableBuilder builder;
    ASSERT_TRUE(builder.add(path, guidNumber(7)));
    bankwriter::StringTableData data;
    ASSERT_TRUE(builder.build(&data));
    const PathTable table = tableFrom(data);
    ASSERT_EQ(table.validate(), soundkit::kResultOk);

    char buffer[10];
    std::size_t needed = 0;
    Guid guid;
    EXPECT_EQ(getPathFromStringTable(table, 0, &guid, buffer, sizeof buffer, &needed), soundkit::kResultTruncated);
    EXPECT_STREQ(buffer, path.substr(0, 9).c_str());
    EXPECT_EQ(needed, 31u);
    EXPECT_EQ(getPathFromStringTable(table, 0, &guid, nullptr, 0, &needed), soundkit::kResultOk);
    EXPECT_EQ(needed, 31u);
    // The table holds one path, so index 1 is one past the end and -1 is negative; both are
    // refused as invalid arguments.
    for (const int outOfRange : {1, -1}) {
        EXPECT_EQ(getPathFromStringTable(table, outOfRange, &guid, buffer, sizeof buffer, &needed),
                  soundkit::kResultInvalidArgument);
    }
}

// A default PathTable has no nodes, so validate() refuses it. A lookup run on it anyway reports
// kResultInternal rather than kResultNotFound.
TEST(PathTable, EmptyTableIsRefusedAndInconsistentForLookups) {
    PathTable table;
    EXPECT_EQ(table.validate(), soundkit::kResultMalformedData);
    Guid found;
    EXPECT_EQ(lookupPathInStringTable(table, "event:/x", &found), soundkit::kResultInternal);
}

// Each corruption of a valid table that a lookup could trip on is refused when the table is read.
TEST_F(PathTableTest, ValidationRefusesEveryUnsafeIndex) {
    // Each entry pairs a label, printed when validate() fails to refuse the case, with a change
    // made to a copy of the fixture table.
    struct Corruption {
        const char* name;
        std::function<void(PathTable&)> apply;
    };
    const Corruption corruptions[] = {
        {"children past the end", [](PathTable& t) { t.nodes[0].childrenOrGuid = 0xFF000000u | 1u; }},
        {"text offset past the block",
         [](PathTable& t) { t.nodes[1].keyAndText = (t.nodes[1].keyAndText & 0xFF000000u) | 0xFFFF00u; }},
        {"text block without terminator", [](PathTable& t) { t.characters.back() = 'x'; }},
        {"empty text", [](PathTable& t) {
             // Appends a lone NUL and points node 1's text offset at it, keeping the high byte of
             // keyAndText, so node 1's text has zero length.
             t.characters.push_back('\0');
             t.nodes[1].keyAndText = (t.nodes[1].keyAndText & 0xFF000000u) |
                                     static_cast<std::uint32_t>(t.characters.size() - 1);
         }},
        {"leaf link past the nodes", [](PathTable& t) { t.leafLinks[0] = static_cast<std::uint32_t>(t.nodes.size()); }},
        {"parent link past the nodes", [](PathTable& t) { t.parentLinks[2] = 0x123456u; }},
        {"parent cycle", [](PathTable& t) { t.parentLinks[0] = t.leafLinks[0]; }},
        {"self parent", [](PathTable& t) { t.parentLinks[3] = 3; }},
        {"guids out of order", [](PathTable& t) { std::swap(t.guids.front(), t.guids.back()); }},
        {"leaf guid index past the guids",
         [](PathTable& t) { t.nodes[t.leafLinks[0]].childrenOrGuid = static_cast<std::uint32_t>(t.guids.size()); }},
        {"terminator with children", [](PathTable& t) {
             // Starts at 1 so node 0 is skipped, gives children to the first node whose key
             // character is 0, and returns after changing that single node.
             for (std::size_t i = 1; i < t.nodes.size(); ++i) {
                 if (t.nodes[i].keyCharacter() == 0) {
                     t.nodes[i].childrenOrGuid = 1u << 24 | 1u;
                     return;
                 }
             }
             // Reached only if the built table had no node with key character 0, which would leave
             // this case untested.
             FAIL() << "no terminator";
         }},
        {"fewer leaf links than guids", [](PathTable& t) { t.leafLinks.pop_back(); }},
        {"fewer parent links than nodes", [](PathTable& t) { t.parentLinks.pop_back(); }},
    };
    // Every case corrupts its own copy, so no change carries over into the next case and the
    // fixture table stays valid.
    for (const Corruption& corruption : corruptions) {
        PathTable corrupted = table;
        corruption.apply(corrupted);
        EXPECT_EQ(corrupted.validate(), soundkit::kResultMalformedData) << corruption.name;
    }
}

// The builder detects duplicates both by path, ignoring case, and by GUID. It also refuses an
// empty path.
TEST(StringTableBuilder, RefusesDuplicatesAndEmptyPaths) {
    bankwriter::StringTableBuilder builder;
    EXPECT_TRUE(builder.add("event:/a", guidNumber(1)));
    EXPECT_FALSE(builder.add("EVENT:/A", guidNumber(2)));
    EXPECT_FALSE(builder.add("event:/b", guidNumber(1)));
    EXPECT_FALSE(builder.add("", guidNumber(3)));
}

}  // namespace
