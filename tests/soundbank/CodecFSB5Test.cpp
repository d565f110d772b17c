/*
 * Tests the FSB5 sample-bank codec on containers built two ways: by the bank writer's
 * SampleBankBuilder, or by hand from raw header words and chunk heads. Opening checks header
 * fields and bounds, and each kind of fault gives its own result. After a successful open the
 * codec answers per-sample info queries, reads sample data and reports whether its data can play
 * in place. Parsed headers live in the process-wide SharedHeaderList, keyed by container key,
 * offset and length. Several tests assert that failed opens and destroyed codecs leave that list
 * empty, and each test builds its bank with a different keyNumber.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "soundbank/CodecFSB5.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/SharedHeaderList.h"
#include "tools/bankwriter/SampleBankBuilder.h"

namespace {

using soundkit::CodecFSB5;
using soundkit::Guid;
using soundkit::MemoryFile;
using soundkit::SharedHeaderList;

// Only data1's low half and the fixed data4[0] byte are set, so the keys for two numbers differ
// only in data1's low bits.
Guid keyNumber(std::uint32_t number) {
    Guid key;
    key.data1 = 0xC0DE0000u | number;
    key.data4[0] = 0x5A;
    return key;
}

// Writes little-endian into four bytes that must already exist from `at` on, because operator[]
// does no bounds check: 0x01020304 at 4 sets bytes 4 to 7 to 04 03 02 01.
void putUInt32(std::vector<std::uint8_t>* bytes, std::size_t at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        (*bytes)[at + shift / 8] = static_cast<std::uint8_t>(value >> shift);
    }
}

// Grows by four bytes first, so putUInt32 writes into the new tail.
void appendUInt32(std::vector<std::uint8_t>* bytes, std::uint32_t value) {
    bytes->resize(bytes->size() + 4);
    putUInt32(bytes, bytes->size() - 4, value);
}

// Low word first, so a 64-bit header word is stored little-endian: 16ull << 34 becomes 0x40 in the
// high word.
void appendUInt64(std::vector<std::uint8_t>* bytes, std::uint64_t value) {
    appendUInt32(bytes, static_cast<std::uint32_t>(value));
    appendUInt32(bytes, static_cast<std::uint32_t>(value >> 32));
}

// A container with hand-made sample headers, no names and `dataSize` bytes of data.
std::vector<std::uint8_t> rawContainer(const std::vector<std::uint8_t>& sampleHeaders, std::uint32_t sampleCount,
                                       std::uint32_t format, std::uint32_t dataSize) {
    // Field offsets: magic at 0, version at 4, sample count at 8, header block size at 12, name
    // table size (0) at 16, data size at 20 and format at 24. The rest of the fixed header up to
    // kHeaderSize stays zero, except byte 44. The header-check test patches offsets 28 and 32 of
    // this same header.
    std::vector<std::uint8_t> bytes = {'F', 'S', 'B', '5'};
    appendUInt32(&bytes, 1);
    appendUInt32(&bytes, sampleCount);
    appendUInt32(&bytes, static_cast<std::uint32_t>(sampleHeaders.size()));
    appendUInt32(&bytes, 0);
    appendUInt32(&bytes, dataSize);
    appendUInt32(&bytes, format);
    bytes.resize(CodecFSB5::kHeaderSize);
    bytes[44] = 0x77;
    bytes.insert(bytes.end(), sampleHeaders.begin(), sampleHeaders.end());
    // The data area is appended zero-filled, so the offsets the samples use point at real bytes.
    bytes.resize(bytes.size() + dataSize);
    return bytes;
}

// Type goes in bits 25 and up, size in bits 1 to 24, and bit 0 is the more flag: chunkHead(3, 8,
// true) is 0x06000011.
std::uint32_t chunkHead(std::uint32_t type, std::uint32_t size, bool more) {
    return type << 25 | size << 1 | (more ? 1u : 0u);
}

// The frames are interleaved int16 values. "click" has 100 values over 2 channels, so 50 frames
// rising by 300 from -15000. "odd rate" has 6 values over 3 channels, so 2 frames.
std::vector<std::uint8_t> twoSampleBank(const Guid& key) {
    bankwriter::SampleBankBuilder builder(key);
    bankwriter::PcmSample click{"click", 44100, 2, {}};
    for (int i = 0; i < 100; ++i) {
        click.frames.push_back(static_cast<std::int16_t>(i * 300 - 15000));
    }
    builder.add(click);
    builder.add(bankwriter::PcmSample{"odd rate", 12345, 3, {1, -2, 3, -4, 5, -6}});
    return builder.build();
}

// The container spans the whole buffer from offset 0. The key slot is optional.
CodecFSB5::OpenArguments wholeFile(const std::vector<std::uint8_t>& bytes, Guid* slot = nullptr) {
    CodecFSB5::OpenArguments arguments;
    arguments.fileOffset = 0;
    arguments.length = bytes.size();
    arguments.containerKeySlot = slot;
    return arguments;
}

TEST(CodecFSB5, WrittenPcmSamplesReadBackWithTheirFormatNamesAndData) {
    const std::vector<std::uint8_t> bytes = twoSampleBank(keyNumber(1));
    MemoryFile file(bytes.data(), bytes.size());
    CodecFSB5 codec;
    ASSERT_EQ(codec.open(&file, wholeFile(bytes)), soundkit::kResultOk);
    ASSERT_EQ(codec.subsoundCount(), 2u);

    CodecFSB5::SampleInfo info;
    std::uint64_t dataPosition = 0;
    ASSERT_EQ(codec.getSampleInfo(0, &info, &dataPosition), soundkit::kResultOk);
    EXPECT_EQ(info.name, "click");
    EXPECT_EQ(info.frequency, 44100u);
    EXPECT_EQ(info.channels, 2u);
    // 100 int16 values are 200 bytes, or 50 samples of two channels.
    EXPECT_EQ(info.lengthInSamples, 50u);
    EXPECT_EQ(info.lengthInBytes, 224u);  // 200 bytes padded to a multiple of 32
    EXPECT_EQ(dataPosition, codec.sharedHeader()->dataStart);

    std::vector<std::uint8_t> pcm(400);
    std::size_t bytesRead = 0;
    ASSERT_EQ(codec.readSampleData(0, 0, pcm.data(), pcm.size(), &bytesRead), soundkit::kResultOk);
    // The 400-byte buffer is larger than the sample, so the read stops at the sample's padded
    // length of 224.
    ASSERT_EQ(bytesRead, 224u);
    std::int16_t third = 0;
    // Byte 4 starts the third int16 value (index 2), which is 2 * 300 - 15000 = -14400.
    std::memcpy(&third, pcm.data() + 4, sizeof third);
    EXPECT_EQ(third, 2 * 300 - 15000);

    ASSERT_EQ(codec.getSampleInfo(1, &info, &dataPosition), soundkit::kResultOk);
    EXPECT_EQ(info.name, "odd rate");
    EXPECT_EQ(info.frequency, 12345u);
    EXPECT_EQ(info.channels, 3u);
    EXPECT_EQ(info.lengthInSamples, 2u);
    EXPECT_EQ(codec.checkPlayableInPlace(), soundkit::kResultOk);
    // Index 2 is one past the two samples.
    EXPECT_EQ(codec.getSampleInfo(2, &info, &dataPosition), soundkit::kResultInvalidArgument);
}

TEST(CodecFSB5, HeaderWordAndChunksGiveRateChannelsLoopAndPeak) {
    // Frequency index 8 (44100 Hz), channel index 1 (stereo), then a type-1 chunk that makes it
    // mono, a loop and a peak volume of 0.0.
    std::vector<std::uint8_t> headers;
    // Bit 0 is set, so chunks follow the word, and 16ull << 34 gives a length of 16 samples.
    appendUInt64(&headers, 1u | 8u << 1 | 1u << 5 | 16ull << 34);
    // Type 1 carries the single byte 1, type 3 carries loop start 2 and loop end 12, and type 13
    // has its more flag clear, so it ends the chunk list.
    appendUInt32(&headers, chunkHead(1, 1, true));
    headers.push_back(1);
    appendUInt32(&headers, chunkHead(3, 8, true));
    appendUInt32(&headers, 2);
    appendUInt32(&headers, 12);
    appendUInt32(&headers, chunkHead(13, 4, false));
    appendUInt32(&headers, 0);
    const std::vector<std::uint8_t> bytes = rawContainer(headers, 1, CodecFSB5::kFormatPcm16, 32);
    MemoryFile file(bytes.data(), bytes.size());
    CodecFSB5 codec;
    ASSERT_EQ(codec.open(&file, wholeFile(bytes)), soundkit::kResultOk);
    CodecFSB5::SampleInfo info;
    ASSERT_EQ(codec.getSampleInfo(0, &info, nullptr), soundkit::kResultOk);
    EXPECT_EQ(info.frequency, 44100u);
    EXPECT_EQ(info.channels, 1u);
    EXPECT_EQ(info.lengthInSamples, 16u);
    EXPECT_TRUE(info.hasLoop);
    EXPECT_EQ(info.loopStart, 2u);
    EXPECT_EQ(info.loopEnd, 12u);
    // The stored peak of zero is expected back as 1.1920929e-7, the float epsilon, not as 0.
    EXPECT_FLOAT_EQ(info.peakVolume, 1.1920929e-7f);
    // A single sample's byte length is the container's whole 32-byte data size.
    EXPECT_EQ(info.lengthInBytes, 32u);
}

// Each case patches one field of a freshly built two-sample bank and expects its own open result.
// Formats 0 and 11 open, formats 10 and 13 are unsupported sample formats, formats 1 and 14 are
// unsupported versions. Format 15 is an unsupported version until offset 28 holds 1, and then it
// still fails as wrong format without its set-up chunk.
TEST(CodecFSB5, HeaderChecksGiveTheirResults) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> patch;
        soundkit::Result expected;
    };
    const Case cases[] = {
        {"old container", [](auto& b) { b[3] = '4'; }, soundkit::kResultUnsupportedVersion},
        {"not a sample bank", [](auto& b) { b[0] = 'X'; }, soundkit::kResultWrongFormat},
        {"version 2", [](auto& b) { putUInt32(&b, 4, 2); }, soundkit::kResultUnsupportedVersion},
        {"format 10", [](auto& b) { putUInt32(&b, 24, 10); }, soundkit::kResultUnsupportedSampleFormat},
        {"format 13", [](auto& b) { putUInt32(&b, 24, 13); }, soundkit::kResultUnsupportedSampleFormat},
        {"format 1", [](auto& b) { putUInt32(&b, 24, 1); }, soundkit::kResultUnsupportedVersion},
        {"format 14", [](auto& b) { putUInt32(&b, 24, 14); }, soundkit::kResultUnsupportedVersion},
        {"format 15 detail 0", [](auto& b) { putUInt32(&b, 24, 15); }, soundkit::kResultUnsupportedVersion},
        {"format 15 without set-up chunk",
         [](auto& b) {
             putUInt32(&b, 24, 15);
             putUInt32(&b, 28, 1);
         },
         soundkit::kResultWrongFormat},
        {"flags bit 1", [](auto& b) { putUInt32(&b, 32, 2); }, soundkit::kResultUnsupportedVersion},
        {"format 0 passes", [](auto& b) { putUInt32(&b, 24, 0); }, soundkit::kResultOk},
        {"format 11 passes", [](auto& b) { putUInt32(&b, 24, 11); }, soundkit::kResultOk},
    };
    for (const Case& testCase : cases) {
        // A new bank per case, so no patch carries over into the next case.
        std::vector<std::uint8_t> bytes = twoSampleBank(Guid{});
        testCase.patch(bytes);
        MemoryFile file(bytes.data(), bytes.size());
        CodecFSB5 codec;
        EXPECT_EQ(codec.open(&file, wholeFile(bytes)), testCase.expected) << testCase.name;
    }
}

// In `twoSampleBank`: the first sample's word, the second's word with two 8-byte chunks, then names.
constexpr std::size_t kSecondSampleWord = CodecFSB5::kHeaderSize + 8;
// The second sample takes an 8-byte word and 16 bytes of chunks, so the name table starts 24 bytes
// after that word. Its first four bytes hold the name offset one case patches.
constexpr std::size_t kNameTable = kSecondSampleWord + 8 + 16;

// Sizes and offsets from the file never reach past the container or the file.
TEST(CodecFSB5, SizesAndOffsetsAreCheckedAgainstTheContainer) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&, CodecFSB5::OpenArguments&)> patch;
    };
    // Worked numbers: 0x20000000 samples of 8-byte words total 2^32, which wraps a 32-bit product
    // to 0. A fileOffset of 2^64 - 5 plus any length of 5 or more wraps the 64-bit end to below
    // its start. Byte 3 of the second sample's word sets bits 24 to 31 of its low half.
    const Case cases[] = {
        {"header block past the container", [](auto& b, auto&) { putUInt32(&b, 12, 0xFFFFFFF0u); }},
        {"data past the container", [](auto& b, auto&) { putUInt32(&b, 20, 0x7FFFFFFFu); }},
        {"more samples than header words", [](auto& b, auto&) { putUInt32(&b, 8, 0x20000000u); }},
        {"name offset past the name table", [](auto& b, auto&) { putUInt32(&b, kNameTable, 0x10000u); }},
        {"container past the file", [](auto&, auto& a) { a.length += 1; }},
        {"container offset wraps", [](auto&, auto& a) { a.fileOffset = ~0ull - 4; }},
        {"container shorter than a header", [](auto&, auto& a) { a.length = 59; }},
        {"chunk payload past the block",
         [](auto& b, auto&) { putUInt32(&b, kSecondSampleWord + 8, chunkHead(1, 0xFFFFF, false)); }},
        {"data offset past the data", [](auto& b, auto&) { b[kSecondSampleWord + 3] = 0xFF; }},
    };
    for (const Case& testCase : cases) {
        std::vector<std::uint8_t> bytes = twoSampleBank(keyNumber(2));
        CodecFSB5::OpenArguments arguments = wholeFile(bytes);
        testCase.patch(bytes, arguments);
        MemoryFile file(bytes.data(), bytes.size());
        CodecFSB5 codec;
        // Every case must fail with malformed data and must also leave no entry behind in the
        // shared list.
        EXPECT_EQ(codec.open(&file, arguments), soundkit::kResultMalformedData) << testCase.name;
        EXPECT_EQ(SharedHeaderList::instance().size(), 0u) << testCase.name;
    }
}

// A first open parses the header and fills the slot with the container key. A second open handed
// that filled slot finds the parsed header by key instead of parsing its own bytes.
TEST(CodecFSB5, SecondOpenOfAnEntryFindsTheParsedHeaderThroughItsSlot) {
    const std::vector<std::uint8_t> bytes = twoSampleBank(keyNumber(3));
    MemoryFile file(bytes.data(), bytes.size());
    Guid slot;
    {
        CodecFSB5 first;
        ASSERT_EQ(first.open(&file, wholeFile(bytes, &slot)), soundkit::kResultOk);
        EXPECT_EQ(slot, keyNumber(3));
        // Spoil the header on the second open: a parse would fail, the slot's key avoids it.
        std::vector<std::uint8_t> spoiled = bytes;
        spoiled[0] = 'X';
        MemoryFile spoiledFile(spoiled.data(), spoiled.size());
        CodecFSB5 second;
        // The length comes from the unspoiled bytes, so the lookup key matches the first open's
        // key, offset 0 and length.
        ASSERT_EQ(second.open(&spoiledFile, wholeFile(bytes, &slot)), soundkit::kResultOk);
        EXPECT_EQ(second.sharedHeader(), first.sharedHeader());
        EXPECT_EQ(SharedHeaderList::instance().referenceCount({keyNumber(3), 0, bytes.size()}), 2u);
    }
    // Both codecs are destroyed at the closing brace, the count falls from 2 to 0 and the entry
    // leaves the list.
    EXPECT_EQ(SharedHeaderList::instance().size(), 0u);
}

// Two containers with the same key are placed one after the other in one file. The second starts
// at first.size(), so the offset in the list key keeps their headers apart.
TEST(CodecFSB5, ContainersWithTheSameKeyElsewhereDoNotShareHeaders) {
    const std::vector<std::uint8_t> first = twoSampleBank(keyNumber(4));
    bankwriter::SampleBankBuilder otherBuilder(keyNumber(4));
    otherBuilder.add(bankwriter::PcmSample{"other", 48000, 1, {7, 7, 7}});
    const std::vector<std::uint8_t> second = otherBuilder.build();
    std::vector<std::uint8_t> bytes = first;
    bytes.insert(bytes.end(), second.begin(), second.end());
    MemoryFile file(bytes.data(), bytes.size());

    CodecFSB5 a;
    CodecFSB5 b;
    CodecFSB5::OpenArguments firstArguments;
    firstArguments.length = first.size();
    CodecFSB5::OpenArguments secondArguments;
    secondArguments.fileOffset = first.size();
    secondArguments.length = second.size();
    ASSERT_EQ(a.open(&file, firstArguments), soundkit::kResultOk);
    ASSERT_EQ(b.open(&file, secondArguments), soundkit::kResultOk);
    EXPECT_NE(a.sharedHeader(), b.sharedHeader());
    EXPECT_EQ(SharedHeaderList::instance().size(), 2u);
    CodecFSB5::SampleInfo info;
    ASSERT_EQ(b.getSampleInfo(0, &info, nullptr), soundkit::kResultOk);
    EXPECT_EQ(info.name, "other");
    EXPECT_EQ(info.frequency, 48000u);
}

// Offers only sample 1, so subsound 0 maps to sample 1.
TEST(CodecFSB5, InclusionListChoosesTheOfferedSamples) {
    const std::vector<std::uint8_t> bytes = twoSampleBank(keyNumber(5));
    MemoryFile file(bytes.data(), bytes.size());
    CodecFSB5::OpenArguments arguments = wholeFile(bytes);
    arguments.inclusionList = {1};
    arguments.subsoundCount = 1;
    CodecFSB5 codec;
    ASSERT_EQ(codec.open(&file, arguments), soundkit::kResultOk);
    ASSERT_EQ(codec.subsoundCount(), 1u);
    EXPECT_EQ(codec.sampleOfSubsound(0), 1u);
    // Reopens the same codec with index 2, which lies past the bank's two samples.
    arguments.inclusionList = {2};
    EXPECT_EQ(codec.open(&file, arguments), soundkit::kResultInvalidArgument);
    // After the failed reopen the list is empty, so the header from the codec's first open is
    // released as well.
    EXPECT_EQ(SharedHeaderList::instance().size(), 0u);
}

// A low-memory open drops the names but still reads each sample's format.
TEST(CodecFSB5, LowMemoryOpenKeepsNoNames) {
    const std::vector<std::uint8_t> bytes = twoSampleBank(keyNumber(6));
    MemoryFile file(bytes.data(), bytes.size());
    CodecFSB5::OpenArguments arguments = wholeFile(bytes);
    arguments.mode = soundkit::kModeLowMemory;
    CodecFSB5 codec;
    ASSERT_EQ(codec.open(&file, arguments), soundkit::kResultOk);
    CodecFSB5::SampleInfo info;
    ASSERT_EQ(codec.getSampleInfo(0, &info, nullptr), soundkit::kResultOk);
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.frequency, 44100u);
}

TEST(CodecFSB5, OnlyLittleEndianPcmPlaysInPlace) {
    std::vector<std::uint8_t> headers;
    // Bit 0 is clear, so no chunks follow: frequency index 8, length 4, stored as ADPCM.
    appendUInt64(&headers, 8u << 1 | 4ull << 34);
    std::vector<std::uint8_t> bytes = rawContainer(headers, 1, CodecFSB5::kFormatAdpcm, 32);
    MemoryFile file(bytes.data(), bytes.size());
    CodecFSB5 codec;
    ASSERT_EQ(codec.open(&file, wholeFile(bytes)), soundkit::kResultOk);
    // An open that succeeds does not make the data playable in place; the ADPCM format is refused
    // here.
    EXPECT_EQ(codec.checkPlayableInPlace(), soundkit::kResultNotPlayableInPlace);
    CodecFSB5::SampleInfo info;
    ASSERT_EQ(codec.getSampleInfo(0, &info, nullptr), soundkit::kResultOk);
    EXPECT_EQ(info.blockLength, 64u);
}

}  // namespace
