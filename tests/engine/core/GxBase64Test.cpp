#include "engine/core/GxBase64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

TEST(Base64Decode, InnerDecoderReportsErrorCount) {
    unsigned char out[8];
    unsigned int outLength = 99;
    EXPECT_EQ(gx::_base64Decode(reinterpret_cast<const unsigned char*>("QQ=="), 4, out, &outLength), 0);
    EXPECT_EQ(outLength, 1u);
    EXPECT_EQ(gx::_base64Decode(reinterpret_cast<const unsigned char*>("QUFBQ="), 6, out, &outLength), 1);
    EXPECT_EQ(outLength, 3u);
}

}  // namespace
