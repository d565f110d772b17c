#pragma once

// Parameterised cases are named after what they stand for, so that a name stays the same from run to
// run and `ctest -R` finds the case again.

#include <cctype>
#include <string>

namespace case_names {

// The text as a test name: letters and digits kept, every other run of characters one underscore
// (none at either end), and the minus sign of a number spelt out.
inline std::string readable(const std::string& text)
{
    std::string name;
    bool separated = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto character = static_cast<unsigned char>(text[index]);
        if (std::isalnum(character) != 0) {
            name += static_cast<char>(character);
            separated = false;
        } else if (character == '-' && index + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[index + 1])) != 0) {
            name += name.empty() || separated ? "minus" : "_minus";
            separated = false;
        } else if (!separated && !name.empty()) {
            name += '_';
            separated = true;
        }
    }
    if (separated) {
        name.pop_back();
    }
    return name.empty() ? "empty" : name;
}

}  // namespace case_names
