#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace tools {

// How much of an input a message quotes back: enough to find the place in the input, little enough
// that a message stays one readable line whatever the input holds.
constexpr std::size_t kLongestExcerpt = 64;

// `text` whole when it is at most kLongestExcerpt bytes long, else its start (never half a UTF-8
// character) followed by "...".
std::string excerpt(const std::string& text);

// A JSON value written as JSON, shortened as excerpt does.
std::string excerpt(const nlohmann::json& value);

// The excerpt of `text` in double quotes.
std::string quoted(const std::string& text);

}  // namespace tools
