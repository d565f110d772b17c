// Bank files are outside input: whatever the bytes, reading ends with a result, never out of
// bounds, without unbounded allocation and without looping. These run under the sanitizers in CI.
#include <gtest/gtest.h>

#include "soundbank/BankChunkIds.h"
#include "tests/soundbank/BankTestSupport.h"
#include "tests/soundbank/RichBank.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;

// Writes the rich test bank at the given format version, so each test reads the same content laid
// out by that version's rules.
std::vector<std::uint8_t> richBankBytes(std::uint32_t version) {
    bankwriter::BankWriterOptions options;
    options.formatVersion = version;
    return bankwriter::writeBank(*buildRichBank(), options);
}

TEST(MalformedBank, EveryTruncationFails) {
    // Three format versions, so the layout of each one is cut at every point.
    for (std::uint32_t version : {44u, 58u, 80u}) {
        const auto bytes = richBankBytes(version);
        // Every prefix, from the empty one up to one byte short of the whole bank, must be
        // refused.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + length);
            BankModel bank;
            EXPECT_NE(readBankBytes(truncated, bank), soundkit::kResultOk) << "length " << length;
        }
    }
}

TEST(MalformedBank, TruncationInsideTheFormIsCaughtByChunkBounds) {
    // The form's size still claims the whole file: every read inside stops at a chunk end.
    const auto bytes = richBankBytes(80);
    // Lengths 64, 161, 258 and so on, one every 97 bytes, keep the run short while still landing
    // at many places inside chunks.
    for (std::size_t length = 64; length < bytes.size(); length += 97) {
        std::vector<std::uint8_t> shortened(bytes.begin(), bytes.begin() + length);
        // Bytes 4..7 get length - 8, low byte first, so the form's size covers exactly what
        // follows its 8-byte header; for length 64 that is 56.
        const std::uint32_t formSize = static_cast<std::uint32_t>(length - 8);
        for (int i = 0; i < 4; ++i) {
            shortened[4 + i] = static_cast<std::uint8_t>(formSize >> (8 * i));
        }
        BankModel bank;
        const Result result = readBankBytes(shortened, bank);
        EXPECT_NE(result, soundkit::kResultOk) << "length " << length;
        // Only results that report bad or short input are accepted; any other failure, such as an
        // internal one, fails the test.
        EXPECT_TRUE(result == soundkit::kResultMalformedData || result == soundkit::kResultPastReadLimit ||
                    result == soundkit::kResultChunkNotFound || result == soundkit::kResultFileEnded ||
                    result == soundkit::kResultSeekFailed)
            << "length " << length << " result " << result;
    }
}

TEST(MalformedBank, EverySingleByteChangeIsReadSafely) {
    const auto bytes = richBankBytes(80);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x81}}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[offset] = value;
            BankModel bank;
            // The result is not checked: the test fails only if some change crashes, hangs or
            // trips a sanitizer.
            readBankBytes(changed, bank);
        }
    }
}

TEST(MalformedBank, HugeCountsAreRefusedBeforeAllocating) {
    // A list count and a packed count at their largest, in a tiny file.
    const auto source = buildRichBank();
    bankwriter::BankWriterOptions options;
    // The event list's count is pushed near 2^31 while the file stays small, and the read must
    // refuse it with kResultMalformedData.
    options.listCountAdjust[chunks::kEventList] = 0x7FFFFFF0;
    BankModel bank;
    EXPECT_EQ(readBankBytes(bankwriter::writeBank(*source, options), bank), soundkit::kResultMalformedData);

    ValueStream values([](bankwriter::ChunkWriter& writer) {
        writer.writePackedCount(0x7FFFFFFF);
        writer.writeUInt16(0);
    });
    std::uint32_t calls = 0;
    EXPECT_EQ(values.stream().readRecordArray([&](std::uint32_t) {
        ++calls;
        return soundkit::kResultOk;
    }),
              soundkit::kResultMalformedData);
    // Zero calls show the count was refused before the first record was visited.
    EXPECT_EQ(calls, 0u);
}

TEST(MalformedBank, UniformZeroSizeRecordsEndAtTheFirstField) {
    ValueStream values([](bankwriter::ChunkWriter& writer) {
        // The count is written as 3 << 1 | 1, which is 7. With a record size of 0 after it, the
        // first GUID field already passes the record's limit, so three GUIDs are never produced.
        writer.writePackedCount(3 << 1 | 1);
        writer.writeUInt16(0);
        writer.writeUInt32(0);
    });
    std::vector<Guid> guids;
    EXPECT_EQ(values.stream().readGUIDArray(&guids), soundkit::kResultPastReadLimit);
}

}  // namespace
}  // namespace soundbank_test
