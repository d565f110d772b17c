/*
 * Tests for the UTF-8 and UTF-16 helpers, the trailing white-space trim, gxNextPOT, the
 * case-folding type-name hash and GxDevice's density lookup. The helper convert runs
 * gx_utf8_to_utf16 and checks that the unit count it reports matches the zero-terminated length of
 * the returned buffer, so every conversion case also tests the terminator. Bad UTF-8 shows up as
 * 0xFFFF units, while a sequence cut short at the end of the input is dropped rather than
 * replaced.
 */
#include "engine/core/GxDevice.h"
#include "engine/core/GxMathUtils.h"
#include "engine/core/GxTextUtils.h"
#include "engine/core/GxTypeInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Units = std::vector<uint16_t>;

namespace {

Units convert(const std::string& bytes, int byteCount) {
    // Starts at -1 so a call that never writes the count makes the length check below fail.
    int unitCount = -1;
    // The returned buffer is taken over by unique_ptr<uint16_t[]>, which frees it with delete[].
    std::unique_ptr<uint16_t[]> units(gx::gx_utf8_to_utf16(bytes.c_str(), byteCount, &unitCount));
    EXPECT_EQ(gx::gx_wcslen(units.get()), unitCount);
    return Units(units.get(), units.get() + unitCount);
}

}  // namespace

TEST(GxTextUtils, Utf8LengthCountsOnlyWholeCharacters) {
    const std::string aAcute = "a\xC3\xA9";
    const struct {
        std::string bytes;
        int maxBytes;
        long expected;
    } cases[] = {
        {aAcute, -1, 2}, {aAcute, 2, 1}, {aAcute, 3, 2}, {aAcute, 0, 0}, {"", 5, 0},
        {"abc", 2, 2},   {"\x80\x80", -1, 2},
        // A sequence cut short by the terminator ends the text there.
        {"a\xE2\x82", -1, 1}, {"\xF0\x9F", 10, 0}, {"\xC3", -1, 0},
    };
    // Counts are of whole characters within maxBytes, with -1 meaning up to the terminator.
    // "a\xC3\xA9" has 2, but a limit of 2 splits the accented letter and gives 1. Each stray
    // continuation byte in "\x80\x80" counts as one character.
    for (const auto& testCase : cases) {
        EXPECT_EQ(gx::gx_utf8_strlen(testCase.bytes.c_str(), testCase.maxBytes), testCase.expected)
            << testCase.bytes << " max " << testCase.maxBytes;
    }
    EXPECT_EQ(gx::gx_utf8_strlen(nullptr, 4), 0);
}

TEST(GxTextUtils, Utf8ToUtf16Conversions) {
    const struct {
        std::string bytes;
        int byteCount;
        Units expected;
    } cases[] = {
        {"A\xE2\x82\xAC", -1, {0x41, 0x20AC}},
        {"\xF0\x9F\x98\x80", -1, {0xD83D, 0xDE00}},
        {"\xF4\x8F\xBF\xBF", -1, {0xDBFF, 0xDFFF}},
        {"\x80", -1, {0xFFFF}},
        {"\xFF" "a", -1, {0xFFFF, 'a'}},
        {"\xC3" "ab", -1, {0xFFFF, 'b'}},
        {"\xF8\x88\x80\x80\x80", -1, {0xFFFF}},
        // Overlong forms, including ones that would decode to a zero unit.
        {"\xC0\x80" "a", -1, {0xFFFF, 'a'}},
        {"\xE0\x81\x81", -1, {0xFFFF}},
        {"\xFC\x80\x80\x80\x80\x80", -1, {0xFFFF}},
        {"a\xE2\x82", -1, {'a'}},
        {"ab\xE2\x82\xAC", 4, {'a', 'b'}},
        {"", -1, {}},
    };
    // "\xF0\x9F\x98\x80" lies above 0xFFFF and becomes the pair 0xD83D, 0xDE00. A bad lead byte
    // gives one 0xFFFF. After \xC3 the following 'a' is taken into the failed sequence, so only
    // 'b' survives. A byteCount of 4 stops inside the euro sign, which is then dropped.
    for (const auto& testCase : cases) {
        EXPECT_EQ(convert(testCase.bytes, testCase.byteCount), testCase.expected) << testCase.bytes;
    }
}

TEST(GxTextUtils, ConversionNeverReadsPastTheByteLimit) {
    // The limit ends inside a multi-byte sequence at the very end of the block.
    auto block = std::make_unique<char[]>(3);
    // The block holds exactly these 3 bytes with no terminator, so any read past the limit would
    // fall outside the allocation, where a memory checker would report it.
    std::memcpy(block.get(), "a\xE2\x82", 3);
    int unitCount = 0;
    std::unique_ptr<uint16_t[]> units(gx::gx_utf8_to_utf16(block.get(), 3, &unitCount));
    EXPECT_EQ(unitCount, 1);
    EXPECT_EQ(units[0], 'a');
    EXPECT_EQ(gx::gx_utf8_strlen(block.get(), 3), 1);
}

TEST(GxTextUtils, TrimmingRemovesTheTrailingWhiteSpaceRun) {
    const struct {
        Units input;
        Units expected;
    } cases[] = {
        {{'a', 'b', ' ', 0x3000}, {'a', 'b'}},
        {{'a', ' ', 'b'}, {'a', ' ', 'b'}},
        {{' ', ' ', '\t'}, {}},
        {{}, {}},
        {{'x', 0x2009, 0x00A0, '\n'}, {'x'}},
    };
    for (const auto& testCase : cases) {
        Units text = testCase.input;
        // Only the run at the end goes. An inner space stays, text made wholly of white space
        // becomes empty, and 0x3000, 0x2009, 0xA0 and '\n' all count as white space.
        gx::gx_utf8_trim_ws(text);
        EXPECT_EQ(text, testCase.expected);
    }
}

TEST(GxTextUtils, WhiteSpaceSetAndLastDifferingUnit) {
    // Members include tab and carriage return at 9 and 13, the no-break spaces and the 0x2000 to
    // 0x200A range. The non-members 8 and 14 sit just outside 9 to 13, and 0x200B and 0xFEFF are
    // not white space here.
    for (uint16_t unit : {9, 13, 32, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(gx::isspace_unicode(unit)) << unit;
    }
    for (uint16_t unit : {8, 14, 0x61, 0x200B, 0xFEFF}) {
        EXPECT_FALSE(gx::isspace_unicode(unit)) << unit;
    }
    // Gives the index of the last unit that differs from the given one, 1 for "ab  ", and -1 when
    // there is none, including for empty input.
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{'a', 'b', ' ', ' '}, ' '), 1);
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{' ', ' '}, ' '), -1);
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{}, ' '), -1);
    const uint16_t text[] = {'h', 'i', 0};
    // Copies units up to, but not including, the zero terminator.
    EXPECT_EQ(gx::gx_utf16_vec_from_utf16_str(text), (Units{'h', 'i'}));
}

TEST(GxTextUtils, NextPowerOfTwo) {
    const struct {
        uint64_t value;
        uint64_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 2048}, {4294967296ull, 4294967296ull}};
    // Rounds up to a power of two and leaves exact powers alone: 5 goes to 8 and 1025 to 2048.
    // Zero stays 0, and 2^32 shows the full 64-bit range is kept.
    for (const auto& testCase : cases) {
        EXPECT_EQ(gx::gxNextPOT(testCase.value), testCase.expected) << testCase.value;
    }
}

TEST(GxTextUtils, TypeTagHashIgnoresLetterCase) {
    // Empty and null both hash to 0. Each byte is upper-cased, then the hash is multiplied by
    // 16777619 and xored with it, starting from 0. So "A" gives 0x41, and "ab" gives 0x41 *
    // 16777619 xor 0x42, the same as "AB".
    EXPECT_EQ(gx::getHashCodeByString(""), 0u);
    EXPECT_EQ(gx::getHashCodeByString(nullptr), 0u);
    EXPECT_EQ(gx::getHashCodeByString("A"), 0x41u);
    EXPECT_EQ(gx::getHashCodeByString("ab"), (0x41u * 16777619u) ^ 0x42u);
    EXPECT_EQ(gx::getHashCodeByString("N2gx10GxDirectorE"), gx::getHashCodeByString("n2GX10gxdirectore"));
    EXPECT_NE(gx::getHashCodeByString("N2gx10GxDirectorE"), gx::getHashCodeByString("N2gx10GxCallFuncE"));
}

TEST(GxTextUtils, DensityFollowsScaleAndDeviceKind) {
    // dpiFor chooses by scale and device kind: a tablet at 2 gives 264, a phone at 3 gives 489,
    // and the raw kind value 5 at scale 1 gives 160.
    EXPECT_EQ(gx::GxDevice::dpiFor(2.0f, gx::kGxDeviceIdiomTablet), 264);
    EXPECT_EQ(gx::GxDevice::dpiFor(3.0f, gx::kGxDeviceIdiomPhone), 489);
    EXPECT_EQ(gx::GxDevice::dpiFor(1.0f, 5), 160);
    gx::GxDevice::setScreenTraits(2.0f, gx::kGxDeviceIdiomPhone);
    EXPECT_EQ(gx::GxDevice::getDPI(), 326);
    // The second setScreenTraits is ignored, so the density stays 326 from the first call. This
    // test therefore relies on no earlier call in the same process.
    gx::GxDevice::setScreenTraits(1.0f, gx::kGxDeviceIdiomTablet);
    EXPECT_EQ(gx::GxDevice::getDPI(), 326) << "kept from the first call";
}
