#include "tools/common/BoundedJson.h"

#include <stdexcept>

namespace tools {

nlohmann::json parseBoundedJson(const std::string& text) {
    // The parser itself keeps its nesting on the heap; the callback sees each container as it opens.
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonNesting) {
            throw std::invalid_argument("arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) +
                                        " levels");
        }
        return true;
    });
}

}  // namespace tools
