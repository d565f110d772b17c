#pragma once

#include <string>

namespace test_support {

// A text an input may hold that a terminal would act on, or too long for a line to quote whole.
struct UnusualText {
    const char* name;
    std::string text;
    // How a message shows it: escaped, or a part that any excerpt of it keeps.
    std::string shown;
};

inline const UnusualText kEscapeSequence{"escape", "\x1b[2J", "\\x1b[2J"};
inline const UnusualText kBell{"bell", "\a", "\\x07"};
inline const UnusualText kCarriageReturn{"carriage_return", "\r", "\\x0d"};
inline const UnusualText kLongText{"long", std::string(5000, 'a'), "aaaa"};

// The bytes of a program's output that a terminal would act on (C0 controls and DEL), line ends aside,
// each with its offset, for a failure to show; empty when there are none.
inline std::string controlBytesIn(const std::string& text) {
    std::string found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
            found += "byte " + std::to_string(byte) + " at " + std::to_string(at) + "; ";
        }
    }
    return found;
}

}  // namespace test_support
