#include "platform/linux/Excerpt.h"

#include <cstdio>
#include <numeric>
#include <vector>

namespace gx::platform {

namespace {

constexpr const char* kCut = "...";

unsigned char byteAt(const std::string& text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character that starts at `at`: 0 when none does (a stray
// continuation byte, a lead byte without its continuations, an overlong form or a surrogate).
std::size_t characterLength(const std::string& text, std::size_t at) {
    const unsigned char lead = byteAt(text, at);
    const unsigned char second = byteAt(text, at + 1);
    const auto continues = [&text, at](std::size_t count) {
        for (std::size_t offset = 2; offset < count; ++offset) {
            if (!inRange(byteAt(text, at + offset), 0x80, 0xBF)) {
                return false;
            }
        }
        return true;
    };
    if (lead < 0x80) {
        return 1;
    }
    if (inRange(lead, 0xC2, 0xDF)) {
        return inRange(second, 0x80, 0xBF) ? 2 : 0;
    }
    const unsigned char secondLow = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char secondHigh = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (inRange(lead, 0xE0, 0xEF)) {
        return inRange(second, secondLow, secondHigh) && continues(3) ? 3 : 0;
    }
    if (inRange(lead, 0xF0, 0xF4)) {
        return inRange(second, secondLow, secondHigh) && continues(4) ? 4 : 0;
    }
    return 0;
}

// A C0 control or DEL, or a C1 control written as a character.
bool isControl(const std::string& text, std::size_t at, std::size_t length) {
    const unsigned char lead = byteAt(text, at);
    return (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
           (length == 2 && lead == 0xC2 && byteAt(text, at + 1) < 0xA0);
}

std::string escapedByte(unsigned char byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    return escape;
}

// The text as a message shows it, in pieces that a cut may fall between: characters and escapes.
std::vector<std::string> shownPieces(const std::string& text, std::size_t enough) {
    std::vector<std::string> pieces;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size() && shown <= enough;) {
        const std::size_t length = characterLength(text, at);
        if (length == 0 || isControl(text, at, length)) {
            const std::size_t escaped = length == 0 ? 1 : length;
            for (std::size_t offset = 0; offset < escaped; ++offset) {
                pieces.push_back(escapedByte(byteAt(text, at + offset)));
            }
            at += escaped;
        } else {
            pieces.push_back(text.substr(at, length));
            at += length;
        }
        shown += pieces.back().size();
    }
    return pieces;
}

std::string joined(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) {
    return std::accumulate(begin, end, std::string());
}

}  // namespace

std::string escapedControlBytes(const std::string& text) {
    const std::vector<std::string> pieces = shownPieces(text, std::string::npos);
    return joined(pieces.begin(), pieces.end());
}

std::string excerpt(const std::string& text) {
    // Past the bound the rest of a long text is never looked at.
    const std::vector<std::string> pieces = shownPieces(text, kLongestExcerpt);
    std::string shown;
    for (const std::string& piece : pieces) {
        if (shown.size() + piece.size() > kLongestExcerpt) {
            return shown + kCut;
        }
        shown += piece;
    }
    return shown;
}

std::string quoted(const std::string& text) { return "\"" + excerpt(text) + "\""; }

std::string pathExcerpt(const std::string& path) {
    const std::vector<std::string> pieces = shownPieces(path, std::string::npos);
    std::size_t shown = 0;
    auto start = pieces.end();
    while (start != pieces.begin() && shown + (start - 1)->size() <= kLongestExcerpt) {
        --start;
        shown += start->size();
    }
    return (start == pieces.begin() ? "" : kCut) + joined(start, pieces.end());
}

}  // namespace gx::platform
