#pragma once

#include <cstdint>
#include <string>

// Text forms of property-list numbers, shared by the XML and binary readers. Every number reaches the engine
// as text that the string accessors read back: integers in decimal, booleans as "1" and "0", reals in the
// shortest form that reads back to the same value.
namespace gx::plisttext {

std::string integerText(int64_t value);
std::string unsignedText(uint64_t value);
std::string realText(double value);
std::string floatText(float value);
// What realText gives for the number a plain decimal text writes (optional '-', digits, optional '.' and
// digits), found from the digits alone: "-12.50" gives "-12.5" and "1000000" gives "1e+06". False for
// any other text and for decimals too long or with too many significant digits to be sure of the double.
bool plainDecimalRealText(const char* text, std::string& shortest);

// UTF-16 code units (big-endian bytes) to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8FromUtf16BigEndian(const unsigned char* bytes, std::size_t unitCount);
// UTF-8 to UTF-16 code units; invalid sequences become U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);

}  // namespace gx::plisttext
