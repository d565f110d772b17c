// The project list as a whole: member order, required members, list counts, property lists and
// the format-version window.
#include <gtest/gtest.h>

#include "soundbank/BankChunkIds.h"
#include "tests/soundbank/BankTestSupport.h"
#include "tests/soundbank/ModelComparisons.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;
using bankwriter::BankWriterOptions;
using bankwriter::ChunkWriter;

// A small bank: two input buses and one event, enough to see lists counted and skipped.
std::unique_ptr<BankModel> smallBank() {
    // Besides the two buses and the event, one parameter (guid 40) is added, so tests can check
    // that a list written after the event list is still reached.
    auto bank = std::make_unique<BankModel>();
    bank->id = makeGuid(1);
    for (std::uint32_t number : {10u, 20u}) {
        auto bus = std::make_shared<Bus>(ModelKind::InputBus);
        bus->id = makeGuid(number);
        bank->inputBuses.push_back(bus);
    }
    auto event = std::make_shared<Event>();
    event->id = makeGuid(30);
    event->secondGuid = makeGuid(31);
    event->thirdGuid = makeGuid(32);
    event->fifthGuid = makeGuid(33);
    bank->events.push_back(event);
    auto parameter = std::make_shared<Parameter>();
    parameter->id = makeGuid(40);
    bank->parameters.push_back(parameter);
    return bank;
}

// Builds a fresh small bank on every call, writes it with the given options and parses the bytes
// into `read`. It returns the reader's result, and `read` keeps whatever was parsed before a
// failure, which later tests inspect.
Result readWith(const BankWriterOptions& options, BankModel& read) {
    return readBankBytes(bankwriter::writeBank(*smallBank(), options), read);
}

TEST(ProjectList, MissingListCountMeansAnEmptyListAndTheNextListIsRead) {
    BankWriterOptions options;
    options.omittedListCounts = {chunks::kInputBusList};
    BankModel read;
    ASSERT_EQ(readWith(options, read), soundkit::kResultOk);
    // Neither bus reaches the model, yet the event list after the bus list is still found and
    // read.
    EXPECT_TRUE(read.inputBuses.empty());
    EXPECT_EQ(read.events.size(), 1u);
}

TEST(ProjectList, ListCountsDecideHowManyObjectsAreRead) {
    struct Case {
        const char* name;
        std::int32_t adjust;
        Result expected;
        std::size_t busesRead;
    };
    // Each adjust is added to the true count of 2: -2 gives 0, -1 gives 1, +1 gives 3 with only 2
    // objects behind it, -3 gives -1, and 1000000 gives 1000002, a count the list's bytes cannot
    // hold.
    const Case cases[] = {
        {"exact", 0, soundkit::kResultOk, 2},
        {"count 0 ignores the objects after it", -2, soundkit::kResultOk, 0},
        {"fewer counted than present", -1, soundkit::kResultOk, 1},
        {"more counted than present", 1, soundkit::kResultChunkNotFound, 2},
        {"negative", -3, soundkit::kResultMalformedData, 0},
        {"far more than the list could hold", 1000000, soundkit::kResultMalformedData, 0},
    };
    for (const Case& testCase : cases) {
        BankWriterOptions options;
        options.listCountAdjust[chunks::kInputBusList] = testCase.adjust;
        BankModel read;
        EXPECT_EQ(readWith(options, read), testCase.expected) << testCase.name;
        // Checked even when the read fails: the over-counted list keeps the 2 buses read before
        // the third is missed, while both malformed counts are rejected before any bus is read.
        EXPECT_EQ(read.inputBuses.size(), testCase.busesRead) << testCase.name;
    }
}

TEST(ProjectList, RequiredMembersByVersion) {
    struct Case {
        const char* name;
        std::uint32_t version;
        ChunkId omitted;
        Result expected;
    };
    // The 59/60 and 44/45 pairs pin the versions at which SUBS stops and STBL starts being
    // required. The mapping list is empty in the small bank, so even an empty list must be
    // present. The last two cases omit chunks inside the bus objects.
    const Case cases[] = {
        {"version 59 needs SUBS", 59, chunks::kOldSubList, soundkit::kResultChunkNotFound},
        {"version 60 never looks for SUBS", 60, chunks::kOldSubList, soundkit::kResultOk},
        {"version 44 has no STBL", 44, chunks::kStringTableBlock, soundkit::kResultOk},
        {"version 45 needs STBL", 45, chunks::kStringTableBlock, soundkit::kResultChunkNotFound},
        {"SNDH is required", 80, chunks::kSoundDataTable, soundkit::kResultChunkNotFound},
        {"STDT is required", 80, chunks::kStringTableData, soundkit::kResultChunkNotFound},
        {"BNKI is required", 80, chunks::kBankInfo, soundkit::kResultChunkNotFound},
        {"every object list is required", 80, chunks::kMappingList, soundkit::kResultChunkNotFound},
        {"PROJ is required", 80, chunks::kProject, soundkit::kResultChunkNotFound},
        {"a bus needs its PRPS", 80, chunks::kProperties, soundkit::kResultChunkNotFound},
        {"a bus needs BUS ", 80, chunks::kBusCommon, soundkit::kResultChunkNotFound},
    };
    for (const Case& testCase : cases) {
        BankWriterOptions options;
        options.formatVersion = testCase.version;
        // Each case drops a single chunk and writes at its own version, so presence is judged
        // against that version's rules.
        options.omittedChunks = {testCase.omitted};
        BankModel read;
        EXPECT_EQ(readWith(options, read), testCase.expected) << testCase.name;
    }
}

TEST(ProjectList, StrayChunksBetweenMembersArePassedOver) {
    BankWriterOptions options;
    // Runs before each project member is written. Here it puts a plain chunk with a three-byte
    // payload and a list claiming 5 objects, with none behind it, ahead of the timeline list and
    // the sound data table.
    options.beforeProjectMember = [](ChunkWriter& writer, ChunkId member) {
        if (member == chunks::kTimelineList || member == chunks::kSoundDataTable) {
            writer.beginChunk(chunkId("XTRA"));
            writer.writeBytes("odd", 3);
            writer.endChunk();
            writer.beginList(chunkId("XLST"));
            writer.writeListCount(5);
            writer.endChunk();
        }
    };
    BankModel read;
    ASSERT_EQ(readWith(options, read), soundkit::kResultOk);
    EXPECT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.parameters.size(), 1u);
}

TEST(ProjectList, AListOutOfOrderFailsTheBank) {
    // A copy of the event list after "TLNS" is never reached because "EVTS" is missing before it.
    BankWriterOptions options;
    options.omittedChunks = {chunks::kEventList};
    // The event list now appears only just before the PMLO list, later than where it is required,
    // and the reader reports it missing rather than accepting it there.
    options.beforeProjectMember = [](ChunkWriter& writer, ChunkId member) {
        if (member == chunks::kPMLOList) {
            writer.beginList(chunks::kEventList);
            writer.writeListCount(0);
            writer.endChunk();
        }
    };
    BankModel read;
    EXPECT_EQ(readWith(options, read), soundkit::kResultChunkNotFound);
}

TEST(FormatVersions, OnlyTheKnownWindowIsRead) {
    struct Case {
        std::uint32_t format;
        std::uint32_t compatible;
        Result expected;
    };
    // Format 43 is refused and 44 accepted. Format 85 passes with compatible version 80, while
    // compatible 81 fails even with format 80, so the upper check uses the compatible version.
    for (const Case& testCase : {Case{43, 43, soundkit::kResultUnsupportedVersion}, Case{44, 44, soundkit::kResultOk},
                                 Case{80, 80, soundkit::kResultOk}, Case{85, 80, soundkit::kResultOk},
                                 Case{80, 81, soundkit::kResultUnsupportedVersion}}) {
        BankWriterOptions options;
        options.formatVersion = testCase.format;
        options.compatibleVersion = testCase.compatible;
        BankModel read;
        EXPECT_EQ(readWith(options, read), testCase.expected) << testCase.format << "/" << testCase.compatible;
    }
}

TEST(FormatVersions, FourByteFormatChunkImpliesTheCompatibleVersion) {
    BankWriterOptions options;
    options.formatVersion = 60;
    // The format chunk carries only the format version. The read still succeeds and keeps 60, so
    // the absent compatible field is not treated as an error.
    options.shortFormatChunk = true;
    BankModel read;
    ASSERT_EQ(readWith(options, read), soundkit::kResultOk);
    EXPECT_EQ(read.formatVersion, 60u);
}

TEST(FormFaults, ContainerAndFormatChunk) {
    struct Case {
        const char* name;
        BankWriterOptions options;
        Result expected;
    };
    // Each case starts from default options and changes one field, so each expected result belongs
    // to that one fault.
    std::vector<Case> cases(4);
    cases[0] = {"LIST where RIFF is expected", {}, soundkit::kResultWrongFormat};
    cases[0].options.formAsList = true;
    cases[1] = {"RIFF claims more than the file", {}, soundkit::kResultMalformedData};
    // The RIFF size is made 64 bytes larger than the bytes actually written.
    cases[1].options.riffSizeAdjust = 64;
    cases[2] = {"missing FMT ", {}, soundkit::kResultChunkNotFound};
    cases[2].options.omitFormatChunk = true;
    cases[3] = {"other form type", {}, soundkit::kResultWrongFormat};
    cases[3].options.formType = chunkId("WAVE");
    for (const Case& testCase : cases) {
        BankModel read;
        EXPECT_EQ(readWith(testCase.options, read), testCase.expected) << testCase.name;
    }
}

TEST(FormFaults, MissingPadBytesNeverReadOutOfTheFile) {
    auto bank = smallBank();
    // The event gets a named value, so there is more data whose pad bytes the writer drops. Any
    // result other than OK passes, since the check is only that the reader stops inside the
    // buffer.
    bank->events[0]->namedValues = {{"odd", 1}};
    BankWriterOptions options;
    options.omitPadding = true;
    BankModel read;
    EXPECT_NE(readBankBytes(bankwriter::writeBank(*bank, options), read), soundkit::kResultOk);
}

TEST(PropertyList, SecondPropWithTheSameIdOverwritesTheFirst) {
    // Writes a property list read at format version 80: two PROP chunks with the same id 7, each
    // laid out as the id, two 16-bit words, a guid and two guid arrays.
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginList(chunks::kProperties);
        writer.writeListCount(2);
        for (std::uint16_t firstWord : {5, 6}) {
            writer.beginChunk(chunks::kProperty);
            writer.writeUInt32(7);
            writer.writeUInt16(firstWord);
            writer.writeUInt16(firstWord + 1);
            writer.writeGuid(makeGuid(firstWord));
            writer.writeGuidArray({makeGuid(firstWord)});
            writer.writeGuidArray({});
            writer.endChunk();
        }
        writer.endChunk();
    });
    Parameter owner;
    // Nodes are kept by id, so the second chunk replaces the first instead of adding a node; words
    // 6 and 7 and guid 6 all come from the chunk whose firstWord is 6.
    ASSERT_EQ(readPropertyList(owner, objects.stream()), soundkit::kResultOk);
    ASSERT_EQ(owner.properties.size(), 1u);
    const PropertyNode& node = owner.properties.at(7);
    EXPECT_EQ(node.firstWord, 6);
    EXPECT_EQ(node.secondWord, 7);
    EXPECT_EQ(node.guid, makeGuid(6));
    EXPECT_EQ(node.firstGuids, GuidList{makeGuid(6)});
}

}  // namespace
}  // namespace soundbank_test
