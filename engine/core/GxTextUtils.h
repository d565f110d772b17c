#pragma once

#include <cstdint>
#include <vector>

namespace gx {

// Units before the terminator of a zero-terminated 16-bit text.
int gx_wcslen(const uint16_t* text);
// Characters of UTF-8 text: zero-terminated when maxBytes < 0, else within maxBytes bytes. A character
// cut off by the terminator or the byte limit is not counted, and nothing past either is read.
long gx_utf8_strlen(const char* text, int maxBytes);
// New zero-terminated UTF-16 text (delete[] it); characters above U+FFFF become surrogate pairs and
// malformed sequences become 0xFFFF. outUnits receives the number of units before the terminator.
uint16_t* gx_utf8_to_utf16(const char* text, int byteCount = -1, int* outUnits = nullptr);
std::vector<uint16_t> gx_utf16_vec_from_utf16_str(const uint16_t* text);
bool isspace_unicode(uint16_t unit);
// Removes the trailing run of white space.
void gx_utf8_trim_ws(std::vector<uint16_t>& text);
// Index of the last unit that differs from `unit`; -1 when there is none.
int gx_utf8_find_last_not_char(const std::vector<uint16_t>& text, uint16_t unit);

}  // namespace gx
