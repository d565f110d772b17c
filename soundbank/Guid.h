#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace soundkit {

// A 16-byte identifier as banks store it: u32, u16, u16, then eight bytes.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    bool isZero() const;
    // Text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string toString() const;
    // Parses the text form; false (and `out` untouched) for anything else.
    static bool fromString(const std::string& text, Guid* out);
};

bool operator==(const Guid& left, const Guid& right);
bool operator!=(const Guid& left, const Guid& right);
// Order of sorted GUID tables: the u32 first, then the two u16, then the bytes, all unsigned.
bool operator<(const Guid& left, const Guid& right);

}  // namespace soundkit
