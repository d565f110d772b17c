#include "tools/common/BoundedJson.h"

#include "tools/common/InputFile.h"

#include <algorithm>

namespace tools {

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
        std::string problem = std::string("not JSON: ") + malformed.what();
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
        *error = path + ": " + refused.what();
        return false;
    }
}

}  // namespace tools
