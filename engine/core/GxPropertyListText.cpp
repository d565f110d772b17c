#include "engine/core/GxPropertyListText.h"

#include <charconv>

namespace gx::plisttext {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

template <typename Number>
std::string shortestText(Number value) {
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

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

std::string utf8FromUtf16BigEndian(const unsigned char* bytes, std::size_t unitCount) {
    std::string text;
    text.reserve(unitCount);
    for (std::size_t index = 0; index < unitCount; ++index) {
        const char16_t unit = static_cast<char16_t>(bytes[2 * index] << 8 | bytes[2 * index + 1]);
        if (isHighSurrogate(unit) && index + 1 < unitCount) {
            const char16_t next = static_cast<char16_t>(bytes[2 * index + 2] << 8 | bytes[2 * index + 3]);
            if (isLowSurrogate(next)) {
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++index;
                continue;
            }
        }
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
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && index + length <= text.size();
        for (int offset = 1; valid && offset < length; ++offset) {
            const unsigned char next = static_cast<unsigned char>(text[index + offset]);
            valid = (next & 0xC0) == 0x80;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= smallest[length] && codePoint <= 0x10FFFF &&
                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (!valid) {
            units += static_cast<char16_t>(kReplacementCharacter);
            ++index;
            continue;
        }
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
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
