/*
 * Text helpers for property lists: shortest decimal text for numbers, a check that rewrites plain
 * decimal reals in shortest form without parsing them, and conversion between UTF-8 and UTF-16.
 * Numbers go through std::to_chars, which without a format argument writes the shortest text that
 * reads back to the same value. Malformed UTF-16 or UTF-8 is never refused; each bad unit or byte
 * becomes U+FFFD instead.
 */
#include "engine/core/GxPropertyListText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace gx::plisttext {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Any two decimals of this many significant digits or fewer are different doubles, so the digits of such a
// decimal are the shortest that read back to its double.
constexpr std::size_t kExactDecimalDigits = 15;
// Keeps the decimal exponent far from the double's range limits.
constexpr std::size_t kLongestPlainDecimal = 40;

// Counts the digits of a non-negative value; 0 counts as one digit.
std::size_t decimalDigitCount(int value) {
    std::size_t count = 1;
    for (; value >= 10; value /= 10) {
        ++count;
    }
    return count;
}

template <typename Number>
std::string shortestText(Number value) {
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

// Encodes one code point in one to four UTF-8 bytes, chosen by range; its only caller passes
// values up to 0x10FFFF.
void appendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string integerText(int64_t value) {
    return shortestText(value);
}

std::string unsignedText(uint64_t value) {
    return shortestText(value);
}

std::string realText(double value) {
    return shortestText(value);
}

std::string floatText(float value) {
    return shortestText(value);
}

bool plainDecimalRealText(const char* text, std::string& shortest) {
    const bool negative = text[0] == '-';
    const char* integerDigits = negative ? text + 1 : text;
    const char* point = integerDigits;
    // At least one digit must come before any point, so ".5", "-.5" and "1e5" are refused, as is
    // anything after the fraction digits.
    while (*point >= '0' && *point <= '9') {
        ++point;
    }
    if (point == integerDigits || (*point != '.' && *point != '\0')) {
        return false;
    }
    const char* end = *point == '.' ? point + 1 : point;
    while (*end >= '0' && *end <= '9') {
        ++end;
    }
    // Text over 40 characters is left to strtod; the limit also keeps the count of collected
    // digits within the buffer below.
    if (*end != '\0' || static_cast<std::size_t>(end - text) > kLongestPlainDecimal) {
        return false;
    }
    // The significant digits and the power of ten of the last one.
    char digits[kLongestPlainDecimal];
    std::size_t count = 0;
    for (const char* digit = integerDigits; digit != end; ++digit) {
        // Leading zeros and the point are dropped: "0012.50" gives the digits 1250.
        if (digit != point && (count > 0 || *digit != '0')) {
            digits[count++] = *digit;
        }
    }
    // Computes the power of ten of the last digit: in "12.345" the point sits three places before
    // the end, giving -3.
    int exponent = static_cast<int>(point == end ? 0 : point - end + 1);
    // Trailing zeros move into the exponent: "1500" becomes digits 15 with exponent 2.
    while (count > 0 && digits[count - 1] == '0') {
        --count;
        ++exponent;
    }
    // With more than 15 significant digits the text might not be the shortest for its double, so
    // strtod decides.
    if (count > kExactDecimalDigits) {
        return false;
    }
    shortest.assign(negative ? "-" : "");
    if (count == 0) {
        // All-zero input gives "0", or "-0" when negated, matching how to_chars writes negative
        // zero.
        shortest += '0';
        return true;
    }
    // Fixed notation unless scientific is shorter, as the shortest form of a double is written.
    const int leadingExponent = exponent + static_cast<int>(count) - 1;
    // Scientific length counts the digits, a point when there are several, "e" and its sign, and
    // at least two exponent digits. For "1500", "1.5e+03" is 7 long against 4 for fixed, so fixed
    // wins. For "0.00001", fixed is 7 against 5 for "1e-05", so scientific wins. Ties go to fixed.
    const std::size_t scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + std::max<std::size_t>(2, decimalDigitCount(std::abs(leadingExponent)));
    const std::size_t fixedLength = exponent >= 0 ? count + static_cast<std::size_t>(exponent)
                                    : leadingExponent >= 0 ? count + 1
                                                           : 2 + static_cast<std::size_t>(-exponent);
    if (fixedLength <= scientificLength) {
        if (exponent >= 0) {
            // Whole numbers are written with every digit of the double, which the decimal's own digits
            // match only while the double holds every integer of that length.
            if (fixedLength > kExactDecimalDigits) {
                return false;
            }
            shortest.append(digits, count).append(static_cast<std::size_t>(exponent), '0');
        } else if (leadingExponent >= 0) {
            const std::size_t integerCount = static_cast<std::size_t>(leadingExponent) + 1;
            shortest.append(digits, integerCount).append(1, '.').append(digits + integerCount, count - integerCount);
        } else {
            // Handles values below one: 0.05 has leadingExponent -2, giving "0.", one zero, then
            // "5".
            shortest.append("0.").append(static_cast<std::size_t>(-leadingExponent - 1), '0').append(digits, count);
        }
        return true;
    }
    shortest += digits[0];
    if (count > 1) {
        shortest.append(1, '.').append(digits + 1, count - 1);
    }
    shortest += leadingExponent < 0 ? "e-" : "e+";
    const std::string exponentDigits = std::to_string(std::abs(leadingExponent));
    // Single-digit exponents get a leading zero, as in e+03.
    shortest.append(exponentDigits.size() < 2 ? 1 : 0, '0').append(exponentDigits);
    return true;
}

std::string utf8FromUtf16BigEndian(const unsigned char* bytes, std::size_t unitCount) {
    std::string text;
    text.reserve(unitCount);
    for (std::size_t index = 0; index < unitCount; ++index) {
        const char16_t unit = static_cast<char16_t>(bytes[2 * index] << 8 | bytes[2 * index + 1]);
        // A high surrogate followed by a low one makes one code point: D83D then DE00 gives
        // 0x1F600.
        if (isHighSurrogate(unit) && index + 1 < unitCount) {
            const char16_t next = static_cast<char16_t>(bytes[2 * index + 2] << 8 | bytes[2 * index + 3]);
            if (isLowSurrogate(next)) {
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++index;
                continue;
            }
        }
        // An unpaired surrogate, including a high one in the last unit, becomes U+FFFD.
        appendUtf8(text, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacementCharacter : unit);
    }
    return text;
}

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[index]);
        // The sequence length comes from the lead byte; continuation bytes and leads from 0xF8 up
        // get 0 and fail.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && index + length <= text.size();
        for (int offset = 1; valid && offset < length; ++offset) {
            const unsigned char next = static_cast<unsigned char>(text[index + offset]);
            valid = (next & 0xC0) == 0x80;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong forms, surrogates and values past 0x10FFFF are refused: C0 80 encodes 0 in two
        // bytes and fails the smallest check.
        valid = valid && codePoint >= smallest[length] && codePoint <= 0x10FFFF &&
                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (!valid) {
            units += static_cast<char16_t>(kReplacementCharacter);
            // Only the lead byte is skipped, so C0 80 yields two replacements, one per byte.
            ++index;
            continue;
        }
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            // Above the basic plane the value is split into a surrogate pair: its top ten bits go
            // into the high unit and its bottom ten into the low one.
            units += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            units += static_cast<char16_t>(codePoint);
        }
        index += static_cast<std::size_t>(length);
    }
    return units;
}

}  // namespace gx::plisttext
