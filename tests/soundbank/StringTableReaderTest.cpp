/*
 * Round-trips bank models through the bank writer and the RIFF bank reader to check the string
 * table, its companion block and the sound data table. Each test builds a model or a sound set,
 * writes it with a chosen string table layout or format version, sometimes patches single bytes,
 * then reads the bytes back from memory. It then compares the lookups or checks the result code
 * the reader reports. Byte patches are placed with chunkData, a raw scan for a four-character id,
 * so they land in the first place those four bytes appear.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"
#include "soundbank/CodecFSB5.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/RiffStream.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/SoundSet.h"
#include "tools/bankwriter/StringTableBuilder.h"
#include "tools/bankwriter/TableWriter.h"

namespace {

namespace studio = soundkit::studio;
using bankwriter::guidForPath;
using soundkit::Guid;

// Some paths are prefixes of others ("click" and "clicks", "bus:/" and "bus:/bruitage"), so each
// lookup must match the whole path and not stop at a shared prefix.
const char* const kPaths[] = {"event:/General/click", "event:/General/clicks", "bus:/", "bus:/bruitage",
                              "snapshot:/Pause"};

// Each path in kPaths maps to guidForPath of itself, so tests can recompute the expected guid for
// any path without keeping the builder's output.
std::unique_ptr<studio::BankModel> bankWithPaths() {
    auto bank = std::make_unique<studio::BankModel>();
    bank->id = guidForPath("bank:/Paths");
    bankwriter::StringTableBuilder builder;
    for (const char* path : kPaths) {
        builder.add(path, guidForPath(path));
    }
    bankwriter::StringTableData data;
    builder.build(&data);
    bank->pathTable = std::make_unique<studio::PathTable>(bankwriter::toPathTable(data));
    bank->stringTableBlock = std::make_unique<studio::StringTableBlock>();
    // These block values are fixed markers compared after reading; 0x1122334455667788 has a
    // different non-zero value in each of its eight bytes, so any lost or reordered byte changes
    // it.
    bank->stringTableBlock->value = 9;
    bank->stringTableBlock->firstArray = {1, 0x1122334455667788ull};
    bank->stringTableBlock->secondArray = {0xABCDEF};
    return bank;
}

// The memory file reads straight from the vector, which must stay alive for the whole call;
// readBankForm fills bank as it goes, and tests inspect it even after an error result.
soundkit::Result readBytes(const std::vector<std::uint8_t>& bytes, studio::BankModel* bank) {
    soundkit::MemoryFile file(bytes.data(), bytes.size());
    studio::RiffStream stream(&file);
    return studio::readBankForm(*bank, stream);
}

// Format version 80 is the default here; the version tests pass 44 explicitly.
std::vector<std::uint8_t> writeWith(const studio::BankModel& bank, std::uint32_t layout, std::uint32_t version = 80) {
    bankwriter::BankWriterOptions options;
    options.stringTableLayout = layout;
    options.formatVersion = version;
    return bankwriter::writeBank(bank, options);
}

// Position of a plain chunk's data in written bytes.
std::size_t chunkData(const std::vector<std::uint8_t>& bytes, const char* id) {
    // Checks every byte offset, not only chunk boundaries, and returns the offset just past the
    // 8-byte header of id and size; 0 means not found, which a patch would then write at the
    // file's first byte.
    for (std::size_t i = 0; i + 8 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, id, 4) == 0) {
            return i + 8;
        }
    }
    return 0;
}

// Both layouts write the same model; every path must resolve to its guid, the guid must resolve
// back to the same text, and the block must keep all its values.
TEST(StringTableReader, BothLayoutsReadBackToTheSameLookups) {
    for (const std::uint32_t layout : {studio::kStringTableLayoutWords, studio::kStringTableLayoutPacked}) {
        studio::BankModel read;
        ASSERT_EQ(readBytes(writeWith(*bankWithPaths(), layout), &read), soundkit::kResultOk) << layout;
        ASSERT_TRUE(read.pathTable);
        for (const char* path : kPaths) {
            Guid guid;
            ASSERT_EQ(studio::lookupPathInStringTable(*read.pathTable, path, &guid), soundkit::kResultOk) << path;
            EXPECT_EQ(guid, guidForPath(path));
            // 64 bytes holds the longest path, "event:/General/clicks", which is 21 characters
            // plus the terminator.
            char buffer[64];
            ASSERT_EQ(studio::getPathForGUID(*read.pathTable, guid, buffer, sizeof buffer, nullptr),
                      soundkit::kResultOk);
            EXPECT_STREQ(buffer, path);
        }
        ASSERT_TRUE(read.stringTableBlock);
        EXPECT_EQ(read.stringTableBlock->value, 9u);
        EXPECT_EQ(read.stringTableBlock->firstArray, (std::vector<std::uint64_t>{1, 0x1122334455667788ull}));
        EXPECT_EQ(read.stringTableBlock->secondArray, (std::vector<std::uint32_t>{0xABCDEF}));
    }
}

// A bank with only an id writes empty chunks, and the reader must report these as absent tables,
// not as empty ones.
TEST(StringTableReader, EmptyChunksGiveNoTables) {
    studio::BankModel bank;
    bank.id = guidForPath("bank:/Empty");
    studio::BankModel read;
    ASSERT_EQ(readBytes(bankwriter::writeBank(bank), &read), soundkit::kResultOk);
    EXPECT_FALSE(read.pathTable);
    EXPECT_FALSE(read.stringTableBlock);
    EXPECT_TRUE(read.soundData.entries.empty());
}

// At version 44 no block is written or expected; at 45 the STBL chunk is left out, so the reader
// must fail with chunk-not-found instead of accepting a bank without it.
TEST(StringTableReader, Version44BankHasNoBlockAndVersion45NeedsOne) {
    studio::BankModel read44;
    ASSERT_EQ(readBytes(writeWith(*bankWithPaths(), 1, 44), &read44), soundkit::kResultOk);
    EXPECT_TRUE(read44.pathTable);
    EXPECT_FALSE(read44.stringTableBlock);

    bankwriter::BankWriterOptions options;
    options.formatVersion = 45;
    options.omittedChunks = {studio::chunkId("STBL")};
    studio::BankModel read45;
    EXPECT_EQ(readBytes(bankwriter::writeBank(*bankWithPaths(), options), &read45), soundkit::kResultChunkNotFound);
}

TEST(StringTableReader, BadLayoutBlockKindAndUnsafeTablesAreMalformed) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> patch;
        // Tells whether the path table must be missing after the failure; the block-kind case sets
        // it false because STDT has already been read correctly by then.
        bool pathTableRefused = true;
    };
    const Case cases[] = {
        {"layout 2", [](auto& b) { b[chunkData(b, "STDT")] = 2; }},
        {"block kind 2", [](auto& b) { b[chunkData(b, "STBL")] = 2; }, false},
        // The first node record (after layout, packed count and record size) is the root: point its
        // children past the end of the nodes.
        {"root children past the nodes", [](auto& b) { b[chunkData(b, "STDT") + 4 + 2 + 2 + 4 + 3] = 0xFF; }},
    };
    for (const Case& testCase : cases) {
        // Each case patches a fresh copy written with layout 1, so one case's patch cannot affect
        // the next.
        std::vector<std::uint8_t> bytes = writeWith(*bankWithPaths(), 1);
        testCase.patch(bytes);
        studio::BankModel read;
        EXPECT_EQ(readBytes(bytes, &read), soundkit::kResultMalformedData) << testCase.name;
        EXPECT_EQ(!read.pathTable, testCase.pathTableRefused) << testCase.name;
    }
}

// The sample bank is placed inside the bank file, and its table entry must give a 32-byte-aligned
// offset and exactly its length. Opening the codec through the entry fills the guid slot, which is
// zero before that, with the sample bank's key.
TEST(SoundDataTable, SampleBanksPlacedInTheFileOpenFromTheirEntries) {
    bankwriter::SoundSetBanks banks;
    ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &banks));
    const std::vector<std::uint8_t> bytes = bankwriter::writeBankWithSampleBanks(banks.bank, banks.sampleBanks);

    studio::BankModel read;
    ASSERT_EQ(readBytes(bytes, &read), soundkit::kResultOk);
    ASSERT_EQ(read.soundData.entries.size(), 1u);
    ASSERT_EQ(read.soundData.guidSlots.size(), 1u);
    EXPECT_TRUE(read.soundData.guidSlots[0].isZero());
    const studio::SoundDataTable::Entry entry = read.soundData.entries[0];
    EXPECT_EQ(entry.offset % 32, 0u);
    EXPECT_EQ(entry.length, banks.sampleBanks[0].size());

    soundkit::MemoryFile file(bytes.data(), bytes.size());
    soundkit::CodecFSB5 codec;
    soundkit::CodecFSB5::OpenArguments arguments;
    arguments.fileOffset = entry.offset;
    arguments.length = entry.length;
    arguments.containerKeySlot = &read.soundData.guidSlots[0];
    ASSERT_EQ(codec.open(&file, arguments), soundkit::kResultOk);
    EXPECT_EQ(read.soundData.guidSlots[0], guidForPath("bank:/Master Bank#samples"));
    ASSERT_EQ(codec.subsoundCount(), 3u);
    soundkit::CodecFSB5::SampleInfo info;
    // The waveform's subsound index chooses which of the three subsounds is read; it must be the
    // 22050 Hz "click" of 1764 samples.
    ASSERT_EQ(codec.getSampleInfo(read.waveforms[0]->subSoundIndex, &info, nullptr), soundkit::kResultOk);
    EXPECT_EQ(info.name, "click");
    EXPECT_EQ(info.frequency, 22050u);
    EXPECT_EQ(info.lengthInSamples, 1764u);
}

// The entry starts at 16 and claims 0xFFFFFF00 bytes, far past the end of a bank that has only an
// id, so the reader must refuse it as malformed.
TEST(SoundDataTable, EntryPastTheEndOfTheFileIsMalformed) {
    studio::BankModel bank;
    bank.id = guidForPath("bank:/Short");
    bank.soundData.entries.push_back({16, 0xFFFFFF00u});
    studio::BankModel read;
    EXPECT_EQ(readBytes(bankwriter::writeBank(bank), &read), soundkit::kResultMalformedData);
}

// Two builds from the same description must produce byte-identical banks and strings banks; path
// guids are case-sensitive, as the last check shows.
TEST(SoundSet, SameDescriptionGivesTheSameBytes) {
    bankwriter::SoundSetBanks first;
    bankwriter::SoundSetBanks second;
    ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &first));
    ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &second));
    EXPECT_EQ(bankwriter::writeBankWithSampleBanks(first.bank, first.sampleBanks),
              bankwriter::writeBankWithSampleBanks(second.bank, second.sampleBanks));
    EXPECT_EQ(bankwriter::writeBank(first.strings), bankwriter::writeBank(second.strings));
    EXPECT_NE(guidForPath("bus:/bruitage"), guidForPath("bus:/Bruitage"));
}

}  // namespace
