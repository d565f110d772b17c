/*
 * Measures UTF-8 text, converts it to UTF-16, and trims or searches 16-bit texts. Every UTF-8 walk
 * goes through forEachCharacter, which steps by the length the lead byte announces and stops at a
 * zero byte, at the byte limit, or at a sequence either of them cuts off. decode turns each step
 * into a code point or 0xFFFF. gx_utf8_to_utf16 walks twice, once to count units and once to write
 * them.
 */
#include "engine/core/GxTextUtils.h"

#include <cstddef>
#include <limits>

namespace gx {

namespace {

constexpr uint16_t kMalformedUnit = 0xFFFF;
constexpr uint32_t kLastBasicPlaneCodePoint = 0xFFFF;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kSupplementaryOffset = 0x10000;
constexpr uint16_t kHighSurrogateBase = 0xD800;
constexpr uint16_t kLowSurrogateBase = 0xDC00;
constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

// Sequence length announced by a lead byte; continuation and invalid bytes step by one.
size_t sequenceLength(unsigned char lead) {
    // Bytes below 0xC0 are ASCII or stray continuation bytes, one byte each; 0xF8 to 0xFD announce
    // five- and six-byte forms that decode always rejects, since their smallest values lie beyond
    // U+10FFFF.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

// Bytes of the character at `bytes`, or 0 when the terminator or the limit cuts it off. Reads stop at
// the first zero byte and never go past `available`.
size_t characterLength(const unsigned char* bytes, size_t available) {
    if (available == 0 || bytes[0] == 0) {
        return 0;
    }
    const size_t length = sequenceLength(bytes[0]);
    if (length > available) {
        return 0;
    }
    for (size_t index = 1; index < length; ++index) {
        if (bytes[index] == 0) {
            return 0;
        }
    }
    return length;
}

// Calls visit(bytes, length) for every complete character, in order.
template <typename Visit>
void forEachCharacter(const char* text, int maxBytes, Visit visit) {
    if (text == nullptr) {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // A negative limit means no limit; kUnlimited is never decremented, so it stays above any real
    // length.
    size_t available = maxBytes < 0 ? kUnlimited : static_cast<size_t>(maxBytes);
    for (size_t length = characterLength(bytes, available); length > 0; length = characterLength(bytes, available)) {
        visit(bytes, length);
        bytes += length;
        if (available != kUnlimited) {
            available -= length;
        }
    }
}

// Code point of one complete sequence, or kMalformedUnit.
uint32_t decode(const unsigned char* bytes, size_t length) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        return lead;
    }
    unsigned char mask;
    if ((lead & 0xE0) == 0xC0) mask = 0x1F;
    else if ((lead & 0xF0) == 0xE0) mask = 0x0F;
    else if ((lead & 0xF8) == 0xF0) mask = 0x07;
    else if ((lead & 0xFC) == 0xF8) mask = 0x03;
    else if ((lead & 0xFE) == 0xFC) mask = 0x01;
    else return kMalformedUnit;
    uint32_t value = lead & mask;
    for (size_t index = 1; index < length; ++index) {
        // A non-continuation byte inside the announced length makes the whole step malformed: E2
        // 41 42 gives one 0xFFFF, not three units.
        if ((bytes[index] & 0xC0) != 0x80) {
            return kMalformedUnit;
        }
        value = (value << 6) | (bytes[index] & 0x3F);
    }
    // The shortest form only: a longer one could smuggle in a zero unit that ends the text early.
    static const uint32_t kSmallestForLength[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    // Overlong or out-of-range values fail here: C0 80 decodes to 0, which is below 0x80, while C3
    // A9 passes as U+00E9.
    if (value < kSmallestForLength[length] || value > kLastCodePoint) {
        return kMalformedUnit;
    }
    return value;
}

int unitsFor(uint32_t codePoint) {
    return codePoint > kLastBasicPlaneCodePoint ? 2 : 1;
}

}  // namespace

int gx_wcslen(const uint16_t* text) {
    int length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

long gx_utf8_strlen(const char* text, int maxBytes) {
    long count = 0;
    forEachCharacter(text, maxBytes, [&count](const unsigned char*, size_t) { ++count; });
    return count;
}

uint16_t* gx_utf8_to_utf16(const char* text, int byteCount, int* outUnits) {
    int unitCount = 0;
    // The first pass counts units only, with 0xFFFF counting as one, so the array below holds
    // every unit plus the terminator.
    forEachCharacter(text, byteCount, [&unitCount](const unsigned char* bytes, size_t length) {
        unitCount += unitsFor(decode(bytes, length));
    });
    uint16_t* units = new uint16_t[unitCount + 1];
    int written = 0;
    forEachCharacter(text, byteCount, [units, &written](const unsigned char* bytes, size_t length) {
        const uint32_t codePoint = decode(bytes, length);
        if (codePoint > kLastBasicPlaneCodePoint) {
            // U+1F600 gives offset 0xF600, high unit 0xD83D and low unit 0xDE00.
            const uint32_t offset = codePoint - kSupplementaryOffset;
            units[written++] = static_cast<uint16_t>(kHighSurrogateBase + (offset >> 10));
            units[written++] = static_cast<uint16_t>(kLowSurrogateBase + (offset & 0x3FF));
        } else {
            units[written++] = static_cast<uint16_t>(codePoint);
        }
    });
    // written equals unitCount here, because both walks see the same steps, so the terminator
    // lands in the last slot.
    units[written] = 0;
    if (outUnits != nullptr) {
        *outUnits = written;
    }
    return units;
}

std::vector<uint16_t> gx_utf16_vec_from_utf16_str(const uint16_t* text) {
    return std::vector<uint16_t>(text, text + gx_wcslen(text));
}

// True for tab through carriage return, for space, and for the other basic-plane Unicode
// white-space code points, each tested as a single unit.
bool isspace_unicode(uint16_t unit) {
    return (unit >= 9 && unit <= 13) || unit == 32 || unit == 133 || unit == 160 || unit == 5760 ||
           (unit >= 8192 && unit <= 8202) || unit == 8232 || unit == 8233 || unit == 8239 || unit == 8287 ||
           unit == 12288;
}

void gx_utf8_trim_ws(std::vector<uint16_t>& text) {
    size_t keep = text.size();
    // Only the end is trimmed; leading white space stays.
    while (keep > 0 && isspace_unicode(text[keep - 1])) {
        --keep;
    }
    text.resize(keep);
}

int gx_utf8_find_last_not_char(const std::vector<uint16_t>& text, uint16_t unit) {
    // Counts down from size, so an empty vector returns -1 without underflow; for units a, b, b, b
    // it returns 0.
    for (size_t index = text.size(); index > 0; --index) {
        if (text[index - 1] != unit) {
            return static_cast<int>(index - 1);
        }
    }
    return -1;
}

}  // namespace gx
