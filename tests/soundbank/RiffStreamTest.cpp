/*
 * Tests RiffStream, the chunked reader, against byte images built with ChunkWriter. ValueStream
 * hands written values to the stream as data to read, so value, string, record and array reads can
 * be checked alone. ObjectStream places written chunks inside a list, reachable through list(), so
 * chunk lookup, padding and closing can be checked. formWithFormat builds whole forms for
 * openForm. Most tests pair a well-formed case with the result expected when a count, size or call
 * order is wrong: malformed data, read past the limit, chunk not found, or internal misuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {
namespace {

using bankwriter::ChunkWriter;
using studio::ChunkHeader;
using studio::ChunkKind;
using studio::chunkId;

// A first word below 0x8000 is the count itself. With its top bit set, the first word gives the
// low 15 bits and a second word gives the bits from 15 up: 0x8005 then 2 is 5 + (2 << 15) = 65541,
// and 0xFFFF twice gives the largest count, 2147483647.
TEST(PackedCount, ShortAndLongForms) {
    struct Case {
        std::vector<std::uint16_t> words;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {{0x0000}, 0},
        {{0x7FFF}, 32767},
        {{0x8005, 2}, 65541},
        {{0x8000, 1}, 32768},
        {{0xFFFF, 0xFFFF}, 2147483647u},
    };
    for (const Case& testCase : cases) {
        ValueStream values([&](ChunkWriter& writer) {
            for (std::uint16_t word : testCase.words) {
                writer.writeUInt16(word);
            }
        });
        // openResult is checked first so that a stream that failed to open is not mistaken for a
        // failed count read.
        ASSERT_EQ(values.openResult(), soundkit::kResultOk);
        std::uint32_t count = 0;
        EXPECT_EQ(values.stream().readPackedCount(&count), soundkit::kResultOk);
        EXPECT_EQ(count, testCase.expected);
    }
}

// The counts sit on both sides of the 32767/32768 boundary between the one-word and two-word
// forms, plus both extremes, so writePackedCount must pick the form readPackedCount decodes.
TEST(PackedCount, WriterChoosesTheFormReaderExpects) {
    for (std::uint32_t count : {0u, 1u, 32767u, 32768u, 65541u, 2147483647u}) {
        ValueStream values([&](ChunkWriter& writer) { writer.writePackedCount(count); });
        std::uint32_t read = 0;
        ASSERT_EQ(values.stream().readPackedCount(&read), soundkit::kResultOk);
        EXPECT_EQ(read, count);
    }
}

// 1023 characters is the longest accepted string and 1024 is refused as malformed. The empty
// string must overwrite "unchanged" with an empty value rather than leave it in place.
TEST(StringValue, LengthLimitAndEmptyString) {
    struct Case {
        std::uint32_t length;
        Result expected;
    };
    for (const Case& testCase : {Case{0, soundkit::kResultOk}, Case{1023, soundkit::kResultOk},
                                 Case{1024, soundkit::kResultMalformedData}}) {
        const std::string text(testCase.length, 'x');
        ValueStream values([&](ChunkWriter& writer) { writer.writeString(text); });
        std::string read = "unchanged";
        EXPECT_EQ(values.stream().readString(&read), testCase.expected) << testCase.length;
        if (testCase.expected == soundkit::kResultOk) {
            EXPECT_EQ(read, text);
        }
    }
}

// The packed length 10 claims more than the 3 bytes that follow, so the read must stop at the
// chunk's limit.
TEST(StringValue, LengthPastTheChunkFailsWithoutReadingOn) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writePackedCount(10);
        writer.writeBytes("abc", 3);
    });
    std::string read;
    EXPECT_EQ(values.stream().readString(&read), soundkit::kResultPastReadLimit);
}

TEST(ChunkPadding, OddChunksArePaddedAndSteppedOver) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginChunk(chunkId("ODD1"));
        writer.writeBytes("abc", 3);
        writer.endChunk();
        writer.beginChunk(chunkId("NEXT"));
        writer.writeUInt32(0xABCD1234u);
        writer.endChunk();
    });
    ASSERT_EQ(objects.openResult(), soundkit::kResultOk);
    // "ODD1": 8-byte head, 3 data bytes, 1 pad.
    const std::size_t listData = objects.list().dataStart + 4;
    // The first child starts four bytes into the list data. From there the child's size byte is at
    // +4, its pad byte at +11 (8 head plus 3 data), and the next chunk's id at +12.
    EXPECT_EQ(objects.bytes()[listData + 4], 3);
    EXPECT_EQ(objects.bytes()[listData + 11], 0);
    EXPECT_EQ(objects.bytes()[listData + 12], 'N');

    studio::RiffStream& stream = objects.stream();
    ChunkHeader odd;
    ASSERT_EQ(stream.findChunk(ChunkKind::Plain, chunkId("ODD1"), &odd), soundkit::kResultOk);
    EXPECT_EQ(odd.size, 3u);
    // Closing the 3-byte chunk must leave the position at dataStart + 4, past the pad byte, so the
    // next findChunk lands on the "NEXT" header and not on the pad.
    ASSERT_EQ(stream.closeChunk(odd), soundkit::kResultOk);
    EXPECT_EQ(stream.position(), odd.dataStart + 4);
    ChunkHeader next;
    ASSERT_EQ(stream.findChunk(ChunkKind::Plain, chunkId("NEXT"), &next), soundkit::kResultOk);
    std::uint32_t value = 0;
    EXPECT_EQ(stream.readUInt32(&value), soundkit::kResultOk);
    EXPECT_EQ(value, 0xABCD1234u);
}

// "SKIP" holds one byte and so gets one pad byte. findChunk must step over both while searching,
// or "WANT" would be read one byte off.
TEST(ChunkPadding, FindChunkStepsOverPadOfSkippedChunks) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginChunk(chunkId("SKIP"));
        writer.writeUInt8(7);
        writer.endChunk();
        writer.beginChunk(chunkId("WANT"));
        writer.writeUInt8(9);
        writer.endChunk();
    });
    ChunkHeader wanted;
    ASSERT_EQ(objects.stream().findChunk(ChunkKind::Plain, chunkId("WANT"), &wanted), soundkit::kResultOk);
    std::uint8_t value = 0;
    EXPECT_EQ(objects.stream().readUInt8(&value), soundkit::kResultOk);
    EXPECT_EQ(value, 9);
}

// Records carry a 16-bit size and, unlike chunks, get no pad byte. closeRecord after reading 1 of
// 3 bytes skips the other 2, reports size 3, and leaves the following uint32 readable at once.
TEST(SizedRecord, OddRecordsAreNotPaddedAndTrailingFieldsAreSkipped) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writeUInt16(3);
        writer.writeBytes("\x01\x02\x03", 3);
        writer.writeUInt32(0x11223344u);
    });
    studio::RiffStream& stream = values.stream();
    ASSERT_EQ(stream.openRecord(), soundkit::kResultOk);
    std::uint8_t first = 0;
    EXPECT_EQ(stream.readUInt8(&first), soundkit::kResultOk);
    std::uint32_t size = 0;
    ASSERT_EQ(stream.closeRecord(&size), soundkit::kResultOk);
    EXPECT_EQ(size, 3u);
    std::uint32_t after = 0;
    EXPECT_EQ(stream.readUInt32(&after), soundkit::kResultOk);
    EXPECT_EQ(after, 0x11223344u);
}

// Reads are bounded by the open record's end: 4 bytes from a 3-byte record fail even though the
// chunk still holds 6.
TEST(SizedRecord, ReadPastTheRecordEndFails) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writeUInt16(3);
        writer.writeBytes("\x01\x02\x03\x04\x05\x06", 6);
    });
    studio::RiffStream& stream = values.stream();
    ASSERT_EQ(stream.openRecord(), soundkit::kResultOk);
    std::uint32_t value = 0;
    EXPECT_EQ(stream.readUInt32(&value), soundkit::kResultPastReadLimit);
}

// A record size of 40 with only 4 bytes behind it is refused at openRecord, before any field is
// read.
TEST(SizedRecord, RecordWhoseEndPassesItsChunkFails) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writeUInt16(40);
        writer.writeUInt32(1);
    });
    EXPECT_EQ(values.stream().openRecord(), soundkit::kResultPastReadLimit);
}

// Each of these returns kResultInternal: closing with no record open, openRecord given 0x10000,
// opening a second record inside the first, and closing the chunk while a record is still open.
TEST(SizedRecord, MisuseIsRefused) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writeUInt16(4);
        writer.writeUInt32(1);
    });
    studio::RiffStream& stream = values.stream();
    EXPECT_EQ(stream.closeRecord(), soundkit::kResultInternal);
    EXPECT_EQ(stream.openRecord(0x10000), soundkit::kResultInternal);
    ASSERT_EQ(stream.openRecord(), soundkit::kResultOk);
    EXPECT_EQ(stream.openRecord(), soundkit::kResultInternal);
    EXPECT_EQ(stream.closeChunk(values.data()), soundkit::kResultInternal);
}

// The count word is the element count shifted left by one, with the low bit set for a uniform
// array. Three GUIDs give (3 << 1) | 1 = 7, then one shared size word of 16 and 48 bytes of GUIDs,
// 52 bytes in all.
TEST(GuidArray, UniformArrayOfThreeHasOneSizeWord) {
    const std::vector<Guid> guids = {makeGuid(1), makeGuid(2), makeGuid(3)};
    ChunkWriter writer;
    writer.writeGuidArray(guids, true);
    ASSERT_EQ(writer.size(), 2u + 2u + 3u * 16u);
    EXPECT_EQ(writer.bytes()[0], 7);
    EXPECT_EQ(writer.bytes()[1], 0);
    EXPECT_EQ(writer.bytes()[2], 16);
    EXPECT_EQ(writer.bytes()[3], 0);

    // The uniform layout and the per-element-size layout must read back the same GUIDs.
    for (bool uniform : {true, false}) {
        ValueStream values([&](ChunkWriter& out) { out.writeGuidArray(guids, uniform); });
        std::vector<Guid> read;
        ASSERT_EQ(values.stream().readGUIDArray(&read), soundkit::kResultOk);
        EXPECT_EQ(read, guids);
    }
}

// 2 << 1 has the low bit clear, so each element has its own 16-bit size: the first holds 4 bytes
// (10), the second 8 bytes (20, then 0xDEAD). The callback reads only one uint32, so
// readRecordArray must skip the rest of each record. A bytesLeft of 0 shows the trailing word was
// stepped over.
TEST(RecordArray, NonUniformElementsCarryTheirOwnSizes) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writePackedCount(2 << 1);
        writer.writeUInt16(4);
        writer.writeUInt32(10);
        writer.writeUInt16(8);
        writer.writeUInt32(20);
        writer.writeUInt32(0xDEAD);
    });
    std::vector<std::uint32_t> read;
    ASSERT_EQ(values.stream().readRecordArray([&](std::uint32_t) {
        read.emplace_back();
        return values.stream().readUInt32(&read.back());
    }),
              soundkit::kResultOk);
    EXPECT_EQ(read, (std::vector<std::uint32_t>{10, 20}));
    EXPECT_EQ(values.stream().bytesLeft(), 0u);
}

TEST(ArrayCounts, CountsLargerThanTheDataAreMalformed) {
    // A count needing more bytes than the chunk holds is refused before anything is sized.
    struct Case {
        const char* name;
        std::function<Result(studio::RiffStream&)> read;
    };
    std::vector<Guid> guids;
    std::vector<std::uint32_t> words;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> longs;
    const Case cases[] = {
        {"record array", [&](studio::RiffStream& stream) { return stream.readGUIDArray(&guids); }},
        {"skipped array", [&](studio::RiffStream& stream) { return stream.skipArray(); }},
        {"u32 array", [&](studio::RiffStream& stream) { return stream.readUInt32Array(&words); }},
        {"u24 array", [&](studio::RiffStream& stream) { return stream.readUInt24Array(&words); }},
        {"u64 array", [&](studio::RiffStream& stream) { return stream.readUInt64Array(&longs); }},
        {"byte array", [&](studio::RiffStream& stream) { return stream.readByteArray(&bytes); }},
    };
    // Every case gets a fresh stream with a count of 0x7FFFFFFF but only 4 bytes of data. The
    // vectors are shared by all cases because none is expected to be filled.
    for (const Case& testCase : cases) {
        ValueStream values([](ChunkWriter& writer) {
            writer.writePackedCount(0x7FFFFFFF);
            writer.writeUInt32(0);
        });
        EXPECT_EQ(testCase.read(values.stream()), soundkit::kResultMalformedData) << testCase.name;
    }
}

// The four arrays are written back to back into one stream, so each reader must consume exactly
// its own bytes. 0xFFFFFF is the largest value a 24-bit element holds, and readBlob reads back
// what writeByteArray wrote.
TEST(FixedWidthArrays, ValuesAreLittleEndian) {
    ValueStream values([](ChunkWriter& writer) {
        writer.writeUInt32Array({1, 0xA0B0C0D0u});
        writer.writeUInt24Array({0x123456, 0xFFFFFF});
        writer.writeUInt64Array({0x0102030405060708ull});
        writer.writeByteArray({9, 8});
    });
    studio::RiffStream& stream = values.stream();
    std::vector<std::uint32_t> words;
    ASSERT_EQ(stream.readUInt32Array(&words), soundkit::kResultOk);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{1, 0xA0B0C0D0u}));
    ASSERT_EQ(stream.readUInt24Array(&words), soundkit::kResultOk);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x123456, 0xFFFFFF}));
    std::vector<std::uint64_t> longs;
    ASSERT_EQ(stream.readUInt64Array(&longs), soundkit::kResultOk);
    EXPECT_EQ(longs, (std::vector<std::uint64_t>{0x0102030405060708ull}));
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(stream.readBlob(&bytes), soundkit::kResultOk);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{9, 8}));
}

// Here the stream is positioned inside the list rather than inside a plain chunk, so a value read
// is refused as misuse.
TEST(ValueReads, AreRefusedInsideAContainer) {
    ObjectStream objects(80, [](ChunkWriter& writer) { writer.writeUInt32(5); });
    std::uint32_t value = 0;
    EXPECT_EQ(objects.stream().readUInt32(&value), soundkit::kResultInternal);
}

// The bytes of a form with one "FMT " chunk of the given words.
std::vector<std::uint8_t> formWithFormat(std::vector<std::uint32_t> words, bool riff = true,
                                         std::int64_t sizeAdjust = 0) {
    ChunkWriter writer;
    if (riff) {
        writer.beginRiff(chunkId("FEV "));
    } else {
        writer.beginList(chunkId("FEV "));
    }
    // A "JUNK" chunk comes before "FMT ", so openForm must search past an unrelated chunk.
    writer.beginChunk(chunkId("JUNK"));
    writer.writeUInt8(1);
    writer.endChunk();
    // Empty words leave "FMT " out entirely, for the not-found case.
    if (!words.empty()) {
        writer.beginChunk(chunkId("FMT "));
        for (std::uint32_t word : words) {
            writer.writeUInt32(word);
        }
        writer.endChunk();
    }
    // sizeAdjust is added to the form's stored size, so a positive value makes the form claim more
    // bytes than were written.
    writer.endChunk(bankwriter::ChunkEnd{sizeAdjust, false});
    return writer.bytes();
}

// A one-word "FMT " gives both the format and the compatible version. A second word gives the
// compatible version separately, as in 70 then 65.
TEST(OpenForm, ReadsTheFormatVersionPair) {
    struct Case {
        std::vector<std::uint32_t> words;
        std::uint32_t format;
        std::uint32_t compatible;
    };
    for (const Case& testCase : {Case{{60}, 60, 60}, Case{{70, 65}, 70, 65}}) {
        const auto bytes = formWithFormat(testCase.words);
        soundkit::MemoryFile file(bytes.data(), bytes.size());
        studio::RiffStream stream(&file);
        ASSERT_EQ(stream.openForm(chunkId("FEV ")), soundkit::kResultOk);
        EXPECT_EQ(stream.formatVersion().format, testCase.format);
        EXPECT_EQ(stream.formatVersion().compatible, testCase.compatible);
        // Positioned after "FMT ", with the form as the innermost chunk.
        EXPECT_EQ(stream.position(), bytes.size());
        EXPECT_EQ(stream.reader().readLimit(), stream.form().end());
    }
}

// The cases are a LIST where a RIFF is expected, the right container with another form type, a
// form size 2 past the file's end, a form with no "FMT ", and a file with no bytes at all.
TEST(OpenForm, RefusesWhatIsNotTheExpectedForm) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        studio::ChunkId formType;
        Result expected;
    };
    const Case cases[] = {
        {"list where a RIFF is expected", formWithFormat({60}, false), chunkId("FEV "), soundkit::kResultWrongFormat},
        {"other form type", formWithFormat({60}), chunkId("WAVE"), soundkit::kResultWrongFormat},
        {"size claims more than the file", formWithFormat({60}, true, 2), chunkId("FEV "),
         soundkit::kResultMalformedData},
        {"no FMT", formWithFormat({}), chunkId("FEV "), soundkit::kResultChunkNotFound},
        {"empty file", {}, chunkId("FEV "), soundkit::kResultFileEnded},
    };
    for (const Case& testCase : cases) {
        soundkit::MemoryFile file(testCase.bytes.data(), testCase.bytes.size());
        studio::RiffStream stream(&file);
        EXPECT_EQ(stream.openForm(testCase.formType), testCase.expected) << testCase.name;
    }
}

// A second openForm on an opened stream is misuse. reset returns the stream to its unopened state,
// with a read limit of 0.
TEST(OpenForm, SecondOpenIsMisuse) {
    const auto bytes = formWithFormat({60});
    soundkit::MemoryFile file(bytes.data(), bytes.size());
    studio::RiffStream stream(&file);
    ASSERT_EQ(stream.openForm(chunkId("FEV ")), soundkit::kResultOk);
    EXPECT_EQ(stream.openForm(chunkId("FEV ")), soundkit::kResultInternal);
    stream.reset();
    EXPECT_EQ(stream.reader().readLimit(), 0u);
}

// findChunk searches only from the current position, so once "SCND" has been closed the earlier
// "FRST" is not found.
TEST(FindChunk, LooksOnlyForwards) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.writeEmptyChunk(chunkId("FRST"));
        writer.writeEmptyChunk(chunkId("SCND"));
    });
    studio::RiffStream& stream = objects.stream();
    ChunkHeader second;
    ASSERT_EQ(stream.findChunk(ChunkKind::Plain, chunkId("SCND"), &second), soundkit::kResultOk);
    ASSERT_EQ(stream.closeChunk(second), soundkit::kResultOk);
    ChunkHeader first;
    EXPECT_EQ(stream.findChunk(ChunkKind::Plain, chunkId("FRST"), &first), soundkit::kResultChunkNotFound);
}

// Asking for a plain chunk whose header is a list is malformed data, not a miss.
TEST(FindChunk, WrongKindAndMisuse) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginList(chunkId("LIST"));
        writer.endChunk();
        writer.beginChunk(chunkId("PLN "));
        writer.writeUInt32(1);
        writer.endChunk();
    });
    studio::RiffStream& stream = objects.stream();
    ChunkHeader header;
    EXPECT_EQ(stream.findChunk(ChunkKind::Plain, chunkId("LIST"), &header), soundkit::kResultMalformedData);

    ObjectStream plain(80, [](ChunkWriter& writer) {
        writer.beginChunk(chunkId("PLN "));
        writer.writeUInt32(1);
        writer.endChunk();
    });
    // With "PLN " open, searching for another chunk before closing it is misuse. So is closing the
    // enclosing list while its child is still open.
    ASSERT_EQ(plain.stream().findChunk(ChunkKind::Plain, chunkId("PLN "), &header), soundkit::kResultOk);
    ChunkHeader inner;
    EXPECT_EQ(plain.stream().findChunk(ChunkKind::Plain, chunkId("PLN "), &inner), soundkit::kResultInternal);
    EXPECT_EQ(plain.stream().closeChunk(plain.list()), soundkit::kResultInternal);
}

// The child's stored size is inflated by 1000 past what its parent holds, so findChunk reports
// malformed data instead of following the size.
TEST(FindChunk, ChildPassingItsParentsEndIsMalformed) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginChunk(chunkId("BIG "));
        writer.writeUInt32(1);
        writer.endChunk(bankwriter::ChunkEnd{1000, false});
    });
    ChunkHeader header;
    EXPECT_EQ(objects.stream().findChunk(ChunkKind::Plain, chunkId("BIG "), &header), soundkit::kResultMalformedData);
}

// A negative count is malformed while an absent count is not found, so callers can tell a bad list
// from a missing one.
TEST(ListCount, NegativeCountIsMalformedAndMissingCountIsReported) {
    ObjectStream negative(80, [](ChunkWriter& writer) { writer.writeListCount(-1); });
    std::uint32_t count = 0;
    EXPECT_EQ(negative.stream().readListCount(&count), soundkit::kResultMalformedData);

    ObjectStream missing(80, [](ChunkWriter&) {});
    EXPECT_EQ(missing.stream().readListCount(&count), soundkit::kResultChunkNotFound);

    ObjectStream present(80, [](ChunkWriter& writer) { writer.writeListCount(12); });
    EXPECT_EQ(present.stream().readListCount(&count), soundkit::kResultOk);
    EXPECT_EQ(count, 12u);
}

// skipList passes over "SUBS" and its child unread. A second skipList for "SUBS", once past it,
// returns kResultInternal.
TEST(SkipList, PassesOverAListUnread) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginList(chunkId("SUBS"));
        writer.writeEmptyChunk(chunkId("ANY "));
        writer.endChunk();
        writer.writeEmptyChunk(chunkId("AFTR"));
    });
    ASSERT_EQ(objects.stream().skipList(chunkId("SUBS")), soundkit::kResultOk);
    ChunkHeader after;
    EXPECT_EQ(objects.stream().findChunk(ChunkKind::Plain, chunkId("AFTR"), &after), soundkit::kResultOk);
    EXPECT_EQ(objects.stream().skipList(chunkId("SUBS")), soundkit::kResultInternal);
}

// A stream made with a null file refuses header, value and count reads alike with kResultInternal.
TEST(NoFile, EveryOperationIsMisuse) {
    studio::RiffStream stream(nullptr);
    ChunkHeader header;
    std::uint32_t value = 0;
    EXPECT_EQ(stream.readChunkHeader(&header), soundkit::kResultInternal);
    EXPECT_EQ(stream.readUInt32(&value), soundkit::kResultInternal);
    EXPECT_EQ(stream.readPackedCount(&value), soundkit::kResultInternal);
}

}  // namespace
}  // namespace soundbank_test
