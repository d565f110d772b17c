/*
 * Converts GUIDs to and from their 36-character text form and orders them. Equality and ordering
 * compare the four stored fields directly, so the order matches the one sorted GUID tables use.
 */
#include "soundbank/Guid.h"

#include <cstdio>
#include <tuple>

namespace soundkit {

// True only when every field equals a default-constructed Guid, which is all zeros.
bool Guid::isZero() const { return *this == Guid{}; }

std::string Guid::toString() const {
    // 36 characters of text plus the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", data1, data2, data3,
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return text;
}

bool Guid::fromString(const std::string& text, Guid* out) {
    static constexpr std::size_t kTextLength = 36;
    // The length test comes first, and the %n count below must also reach 36, so trailing
    // characters or short fields are refused.
    if (text.size() != kTextLength) {
        return false;
    }
    // Eleven parsed fields: data1, data2, data3, then the eight bytes of data4.
    unsigned int words[11];
    int consumed = 0;
    const int fields = std::sscanf(text.c_str(), "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%n", &words[0], &words[1],
                                   &words[2], &words[3], &words[4], &words[5], &words[6], &words[7], &words[8],
                                   &words[9], &words[10], &consumed);
    if (fields != 11 || consumed != static_cast<int>(kTextLength)) {
        return false;
    }
    // `out` is written only after every check has passed, so a failed parse leaves it as it was.
    out->data1 = words[0];
    out->data2 = static_cast<std::uint16_t>(words[1]);
    out->data3 = static_cast<std::uint16_t>(words[2]);
    for (std::size_t i = 0; i < out->data4.size(); ++i) {
        out->data4[i] = static_cast<std::uint8_t>(words[3 + i]);
    }
    return true;
}

bool operator==(const Guid& left, const Guid& right) {
    return left.data1 == right.data1 && left.data2 == right.data2 && left.data3 == right.data3 &&
           left.data4 == right.data4;
}

bool operator!=(const Guid& left, const Guid& right) { return !(left == right); }

bool operator<(const Guid& left, const Guid& right) {
    // std::tie compares the fields lexicographically, and the std::array compares its bytes in
    // order.
    return std::tie(left.data1, left.data2, left.data3, left.data4) <
           std::tie(right.data1, right.data2, right.data3, right.data4);
}

}  // namespace soundkit
