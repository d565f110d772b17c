#include "tools/common/Excerpt.h"

namespace tools {

namespace {

bool continuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string excerpt(const std::string& text) {
    if (text.size() <= kLongestExcerpt) {
        return text;
    }
    std::size_t end = kLongestExcerpt;
    while (end > 0 && continuesACharacter(text[end])) {
        --end;
    }
    return text.substr(0, end) + "...";
}

std::string excerpt(const nlohmann::json& value) {
    return excerpt(value.dump());
}

std::string quoted(const std::string& text) { return "\"" + excerpt(text) + "\""; }

}  // namespace tools
