#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tools {

// Deeper than any description needs. The tools walk descriptions recursively, so deeper text is
// refused while it is parsed, before a walk could run out of stack.
constexpr int kMaxJsonNesting = 64;

// Parses JSON text whose arrays and objects are nested at most kMaxJsonNesting deep. Throws
// nlohmann::json::exception for text that is not JSON and std::invalid_argument for deeper nesting.
nlohmann::json parseBoundedJson(const std::string& text);

}  // namespace tools
