/*
 * Tests plainDecimalRealText. When it accepts a plain decimal string, it writes the shortest text
 * for that value and returns true. For many generated decimals, that text must equal realText of
 * the strtod result. Any other input must return false and be left to a general reader.
 */
#include "engine/core/GxPropertyListText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using gx::plisttext::plainDecimalRealText;
using gx::plisttext::realText;

namespace {

// Decimals around every switch between fixed and scientific text: digit runs of 1 to 15 significant digits,
// with the point moved from far left to far right, zeros before and after, and both signs.
std::vector<std::string> plainDecimals() {
    const char* const runs[] = {"0", "5", "25", "1", "12", "125", "100", "1001", "3000", "10101",
                                "4294967296", "123456789012345", "999999999999999", "100000000000000"};
    std::vector<std::string> decimals;
    for (const char* run : runs) {
        // For a positive shift, zeros are appended. For a negative shift, the last -shift digits
        // become the fraction, padded with leading zeros so at least one digit stays before the
        // point. For example, run "25" with shift -3 pads to "025" and gives "0.025".
        for (int shift = -22; shift <= 22; ++shift) {
            std::string digits = run;
            if (shift > 0) {
                digits.append(static_cast<std::size_t>(shift), '0');
            }
            std::string decimal = digits;
            if (shift < 0) {
                const std::size_t fraction = static_cast<std::size_t>(-shift);
                if (digits.size() <= fraction) {
                    digits.insert(0, fraction - digits.size() + 1, '0');
                }
                decimal = digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
            }
            // Each decimal is pushed in four written forms: as it is, negated, with three zeros
            // appended and with two leading zeros.
            for (const std::string& written : {decimal, "-" + decimal, decimal + "000", "00" + decimal}) {
                decimals.push_back(written);
            }
            if (shift == 0) {
                // A point with no fraction digits after it is added only to whole numbers.
                decimals.push_back(decimal + ".");
            }
        }
    }
    return decimals;
}

TEST(PlainDecimalRealText, WritesLevelValuesInTheirShortestForm) {
    // The shortest form drops surplus zeros and keeps the sign of -0. It switches to an exponent
    // at 1000000 and at 0.0001, giving 1e+06 and 1e-04, while 0.001 and 0.00012 stay fixed.
    const std::pair<const char*, const char*> cases[] = {
        {"0.2", "0.2"},         {"13.250", "13.25"},     {"-0.0", "-0"},       {"0", "0"},
        {"007", "7"},           {"100", "100"},          {"1000000", "1e+06"}, {"0.001", "0.001"},
        {"0.0001", "1e-04"},    {"-0.00012", "-0.00012"}, {"12.", "12"},       {"4800.5", "4800.5"},
        {"123456789012345", "123456789012345"},         {"0.000000000000000000001", "1e-21"}};
    for (const auto& [decimal, expected] : cases) {
        std::string shortest;
        EXPECT_TRUE(plainDecimalRealText(decimal, shortest)) << decimal;
        EXPECT_EQ(shortest, expected) << decimal;
    }
}

// Whatever it takes on, it writes as the general reader would after converting to a double.
TEST(PlainDecimalRealText, AgreesWithTheShortestTextOfTheParsedDouble) {
    for (const std::string& decimal : plainDecimals()) {
        std::string shortest;
        // Only decimals the function accepts are compared. Refused inputs are checked by the next
        // test's own list.
        if (plainDecimalRealText(decimal.c_str(), shortest)) {
            EXPECT_EQ(shortest, realText(std::strtod(decimal.c_str(), nullptr))) << decimal;
        }
    }
}

TEST(PlainDecimalRealText, LeavesEveryOtherTextToTheGeneralReader) {
    // Refused inputs: no digits, a point without a leading digit, a plus sign, spaces, exponents,
    // hex, words, a doubled or trailing sign, 16 significant digits and a 41-digit run.
    const char* const refused[] = {"",      "-",       ".5",          "-.5",    "+1",   " 1",   "1 ",   "1e5",
                                   "1.5e2", "1.2.3",   "1.5abc",      "0x10",   "inf",  "nan",  "--1",  "1-",
                                   "1234567890123456", "0.1234567890123456", "12345678901234567890123456789012345678901"};
    for (const char* text : refused) {
        std::string shortest = "untouched";
        EXPECT_FALSE(plainDecimalRealText(text, shortest)) << '"' << text << '"';
    }
}

}  // namespace
