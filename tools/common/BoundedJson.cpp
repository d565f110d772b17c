#include "tools/common/BoundedJson.h"

#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"

#include <algorithm>

namespace tools {

namespace {

// The parser's message quotes the text it read last ("; last read: 'TEXT'", then maybe "; expected
// WHAT") or a number beyond its range ("number overflow parsing 'TEXT'"): either may be the rest of a
// long input.
std::string shortenedQuote(const std::string& message) {
    for (const std::string opening : {"; last read: '", "number overflow parsing '"}) {
        const std::size_t start = message.find(opening);
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t textStart = start + opening.size();
        std::size_t textEnd = message.rfind("'; expected ");
        if (textEnd == std::string::npos || textEnd < textStart) {
            textEnd = message.size() - 1;
        }
        if (textEnd < textStart || message[textEnd] != '\'') {
            return message;
        }
        return message.substr(0, textStart) + excerpt(message.substr(textStart, textEnd - textStart)) +
               message.substr(textEnd);
    }
    return message;
}

}  // namespace

nlohmann::json parseBoundedJson(const std::string& text) {
    if (text.size() > kMaxInputBytes) {
        throw JsonRefused(largerThanAnInputMayBe());
    }
    try {
        // The parser itself keeps its nesting on the heap; the callback sees each container as it opens.
        return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (opens && depth >= kMaxJsonNesting) {
                throw JsonRefused("arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) +
                                  " levels");
            }
            return true;
        });
    } catch (const nlohmann::json::exception& malformed) {
        std::string problem = std::string("not JSON: ") + shortenedQuote(malformed.what());
        std::replace(problem.begin(), problem.end(), '\n', ' ');
        throw JsonRefused(problem);
    }
}

bool readJsonFile(const std::string& path, nlohmann::json* json, std::string* error) {
    std::string text;
    if (!readInputFile(path, &text, error)) {
        return false;
    }
    try {
        *json = parseBoundedJson(text);
        return true;
    } catch (const JsonRefused& refused) {
        *error = pathExcerpt(path) + ": " + refused.what();
        return false;
    }
}

}  // namespace tools
