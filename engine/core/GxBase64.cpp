/*
 * Decodes base64 text into bytes. A compile-time table maps every byte value either to its 6-bit
 * digit or to a not-a-digit marker. The decoder collects four digits at a time into a 24-bit
 * accumulator and writes three bytes per group. It stops at the first padding byte and then
 * flushes any partial group. base64Decode sizes a buffer with base64DecodeCapacity, calls
 * _base64Decode, and hands the buffer over only on success.
 */
#include "engine/core/GxBase64.h"

#include <array>
#include <cstdint>

namespace gx {

namespace {

constexpr const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotADigit = -1;
constexpr unsigned char kPadding = '=';

// Built in a constexpr function, so the table is a constant and no initialisation order applies at
// run time. Every byte not in the alphabet, including '=', maps to kNotADigit.
constexpr std::array<int, 256> makeDigitValues() {
    std::array<int, 256> values{};
    for (int& value : values) {
        value = kNotADigit;
    }
    for (int digit = 0; digit < 64; ++digit) {
        values[static_cast<unsigned char>(kAlphabet[digit])] = digit;
    }
    return values;
}

constexpr std::array<int, 256> kDigitValues = makeDigitValues();

}  // namespace

int _base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out, unsigned int* outLength) {
    uint32_t accumulator = 0;
    int digitsInGroup = 0;
    unsigned int written = 0;
    bool paddingSeen = false;
    for (unsigned int index = 0; index < inLength; ++index) {
        // Anything after the first padding byte is ignored, including more digits.
        if (in[index] == kPadding) {
            paddingSeen = true;
            break;
        }
        const int value = kDigitValues[in[index]];
        // Bytes outside the alphabet are skipped without ending the current group, so line breaks
        // can fall inside a group.
        if (value == kNotADigit) {
            continue;
        }
        // After each of the first three digits the accumulator shifts left by 6, and the fourth is
        // ORed into the low 6 bits without a shift. A full group fills exactly 24 bits: bytes at
        // shifts 16, 8 and 0.
        accumulator |= static_cast<uint32_t>(value);
        if (++digitsInGroup == 4) {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
            out[written++] = static_cast<unsigned char>(accumulator);
            accumulator = 0;
            digitsInGroup = 0;
        } else {
            accumulator <<= 6;
        }
    }
    int errors = 0;
    if (paddingSeen) {
        // Three digits hold 18 bits, and after the last shift they sit in bits 6 to 23. The top 16
        // bits give two bytes, and the low two bits of the third digit are dropped.
        if (digitsInGroup == 3) {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
        } else if (digitsInGroup == 2) {
            out[written++] = static_cast<unsigned char>(accumulator >> 10);
        } else if (digitsInGroup == 1) {
            errors = 1;
        }
    }
    *outLength = written;
    return errors;
}

// Example: 8 characters give 8 × 3 / 4 + 1 = 7 bytes, one more than two full groups produce.
unsigned long long base64DecodeCapacity(unsigned int inLength) {
    // Integer arithmetic: a float loses the low bits of large lengths and can undersize the buffer.
    return static_cast<unsigned long long>(inLength) * 3 / 4 + 1;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    *out = nullptr;
    if (!in) {
        return 0;
    }
    unsigned char* buffer = new unsigned char[base64DecodeCapacity(inLength)];
    unsigned int outLength = 0;
    // On failure the buffer is freed here, so the caller never receives a partial result.
    if (_base64Decode(in, inLength, buffer, &outLength) != 0) {
        delete[] buffer;
        return 0;
    }
    *out = buffer;
    return static_cast<int>(outLength);
}

}  // namespace gx
