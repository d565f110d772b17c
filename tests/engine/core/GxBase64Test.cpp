#include "engine/core/GxBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Base64Case {
    const char* name;
    std::string input;
    bool succeeds;
    std::string decoded;
};

TEST(Base64Decode, Rules) {
    const Base64Case cases[] = {
        {"one whole group gives three bytes", "TWFu", true, "Man"},
        {"three digits and one pad give two bytes", "TWE=", true, "Ma"},
        {"two digits and two pads give one byte", "TQ==", true, "M"},
        {"a lone digit before the pad is an error", "TWFuT=", false, ""},
        {"an unpadded final group of three digits is dropped", "TWFuTWE", true, "Man"},
        {"an unpadded final group of two digits is dropped", "TWFuTW", true, "Man"},
        {"line breaks and spaces inside a group are skipped", "TW\nF u\r\nTWE=", true, "ManMa"},
        {"the pad ends the data", "TQ==TWFu", true, "M"},
        {"nothing before the pad", "=TWFu", true, ""},
        {"empty text", "", true, ""},
        {"all byte values", "AP8Afw==", true, std::string("\x00\xFF\x00\x7F", 4)},
        {"plus and slash", "+/+/", true, "\xFB\xFF\xBF"},
    };
    for (const Base64Case& testCase : cases) {
        unsigned char* out = nullptr;
        const int length = gx::base64Decode(reinterpret_cast<const unsigned char*>(testCase.input.data()),
                                            static_cast<unsigned>(testCase.input.size()), &out);
        std::unique_ptr<unsigned char[]> owned(out);
        if (!testCase.succeeds) {
            EXPECT_EQ(length, 0) << testCase.name;
            EXPECT_EQ(out, nullptr) << testCase.name;
            continue;
        }
        ASSERT_NE(out, nullptr) << testCase.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), length), testCase.decoded) << testCase.name;
    }
}

TEST(Base64Decode, BufferHoldsTheLongestOutputForEveryLength) {
    // Lengths where a float computation of length * 3 / 4 + 1 would round; all digits, no pad.
    for (const unsigned length : {1u, 4u, 7u, 16777217u}) {
        const std::string digits(length, 'A');
        unsigned char* out = nullptr;
        const int decoded = gx::base64Decode(reinterpret_cast<const unsigned char*>(digits.data()), length, &out);
        std::unique_ptr<unsigned char[]> owned(out);
        EXPECT_EQ(decoded, static_cast<int>(length / 4 * 3)) << length;
    }
}

// The most bytes any text of `length` characters decodes to: whole groups of four digits give three bytes,
// and three digits before a closing "=" give two more (the "=" taking the fourth place).
unsigned long long longestOutput(unsigned int length) {
    return 3ull * (length / 4) + (length % 4 == 3 ? 1 : 0);
}

TEST(Base64Decode, LongestOutputIsWhatTheWorstTextsDecodeTo) {
    for (unsigned int length = 1; length <= 16; ++length) {
        // All digits, or all digits but a final "=": whichever decodes to more.
        std::string digits(length, 'A');
        std::string padded = std::string(length - 1, 'A') + "=";
        unsigned int longest = 0;
        for (const std::string* text : {&digits, &padded}) {
            std::vector<unsigned char> out(gx::base64DecodeCapacity(length));
            unsigned int outLength = 0;
            if (gx::_base64Decode(reinterpret_cast<const unsigned char*>(text->data()), length, out.data(), &outLength) == 0) {
                longest = std::max(longest, outLength);
            }
        }
        EXPECT_EQ(longest, longestOutput(length)) << length;
    }
}

TEST(Base64Decode, CapacityCoversTheLongestOutputAtEveryLength) {
    // Every length up to a few thousand, around the lengths where single precision stops holding
    // length * 3 / 4 exactly (from 22,369,628 characters on it falls short), and at the top of the range.
    std::vector<std::pair<unsigned int, unsigned int>> ranges = {{1, 4096}, {22369000, 22371000},
                                                                 {4294967295u - 4096, 4294967295u}};
    for (unsigned int step = 24; step < 32; ++step) {
        const unsigned int around = static_cast<unsigned int>((1ull << step) / 3 * 4);
        ranges.push_back({around - 64, around + 64});
    }
    for (const auto& [first, last] : ranges) {
        for (unsigned int length = first;; ++length) {
            ASSERT_GE(gx::base64DecodeCapacity(length), longestOutput(length)) << length;
            if (length == last) {
                break;
            }
        }
    }
}

TEST(Base64Decode, InnerDecoderReportsErrorCount) {
    unsigned char out[8];
    unsigned int outLength = 99;
    EXPECT_EQ(gx::_base64Decode(reinterpret_cast<const unsigned char*>("QQ=="), 4, out, &outLength), 0);
    EXPECT_EQ(outLength, 1u);
    EXPECT_EQ(gx::_base64Decode(reinterpret_cast<const unsigned char*>("QUFBQ="), 6, out, &outLength), 1);
    EXPECT_EQ(outLength, 3u);
}

}  // namespace
