#include "tools/artkit/ArtError.h"

#include "tools/common/Excerpt.h"

#include <algorithm>

namespace artkit {

namespace {

// Parser messages may span lines; the build shows one line per failure.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

ArtError::ArtError(const std::string& file, const std::string& problem)
    : std::runtime_error(tools::pathExcerpt(file) + ": " + oneLine(problem)) {}

ArtError::ArtError(const std::string& message) : std::runtime_error(oneLine(message)) {}

}  // namespace artkit
