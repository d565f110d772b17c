/*
 * Appends encoded values to one growing byte vector, bytes_, which bytes() exposes, so the output
 * follows the order of the calls. Unsigned and signed integers both go through writeCode, and each
 * code starts on a fresh byte. Floats get a one-byte type, followed by a payload only for whole
 * numbers and raw bits.
 */
#include "tools/guiwriter/GuiByteWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace guiwriter {

namespace {

// Float type bytes of the values a document writes without payload, and of the two payloads.
constexpr uint8_t kFloatZero = 0;
constexpr uint8_t kFloatOne = 1;
constexpr uint8_t kFloatMinusOne = 2;
constexpr uint8_t kFloatHalf = 3;
constexpr uint8_t kFloatInteger = 4;
constexpr uint8_t kFloatRaw = 5;
// Whole numbers up to this size survive the trip through an integer code and back to float.
constexpr float kLargestExactInteger = 16777216.0f;

}  // namespace

// The code takes 2 * topBit + 1 bits, padded up to whole bytes. For example, 5 (binary 101) has
// topBit 2, giving bits 0,0,1,0,1; indexes 2 and 4 are set, which gives the single byte 0x14.
void GuiByteWriter::writeCode(uint64_t value) {
    int topBit = 63;
    while (((value >> topBit) & 1) == 0) {
        --topBit;
    }
    std::vector<bool> bits(static_cast<size_t>(topBit), false);
    for (int bit = topBit; bit >= 0; --bit) {
        bits.push_back(((value >> bit) & 1) != 0);
    }
    for (size_t index = 0; index < bits.size(); ++index) {
        if (index % 8 == 0) {
            bytes_.push_back(0);
        }
        if (bits[index]) {
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | (1u << (index % 8)));
        }
    }
}

// The +1 gives zero a code: 0 is written as code 1, the byte 0x01.
void GuiByteWriter::writeUInt(uint32_t value) { writeCode(static_cast<uint64_t>(value) + 1); }

// Non-negative n becomes 2n + 1 and negative n becomes -2n, so 0, -1, 1, -2 give codes 1, 2, 3, 4.
// Widening to 64 bits lets INT32_MIN be negated.
void GuiByteWriter::writeSInt(int32_t value) {
    const int64_t wide = value;
    writeCode(wide >= 0 ? static_cast<uint64_t>(wide) * 2 + 1 : static_cast<uint64_t>(-wide) * 2);
}

void GuiByteWriter::writeFloat(float value) {
    if (value == 0.0f && !std::signbit(value)) {
        writeByte(kFloatZero);
    } else if (value == 1.0f) {
        writeByte(kFloatOne);
    } else if (value == -1.0f) {
        writeByte(kFloatMinusOne);
    } else if (value == 0.5f) {
        writeByte(kFloatHalf);
    } else if (value != 0.0f && std::fabs(value) <= kLargestExactInteger && value == std::trunc(value)) {
        writeByte(kFloatInteger);
        writeSInt(static_cast<int32_t>(value));
    } else {
        // Fractions, large values and minus zero keep their exact bits.
        writeByte(kFloatRaw);
        uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        // The raw word goes out low byte first.
        for (int shift = 0; shift < 32; shift += 8) {
            writeByte(static_cast<uint8_t>(word >> shift));
        }
    }
}

void GuiByteWriter::writeByte(uint8_t value) { bytes_.push_back(value); }

bool GuiByteWriter::writeText(const std::string& text) {
    if (text.size() > std::numeric_limits<uint16_t>::max()) {
        return false;
    }
    writeByte(static_cast<uint8_t>(text.size() >> 8));
    writeByte(static_cast<uint8_t>(text.size() & 0xFF));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return true;
}

void GuiByteWriter::writeBytes(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace guiwriter
