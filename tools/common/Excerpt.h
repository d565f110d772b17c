#pragma once

#include "platform/linux/Excerpt.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tools {

// The tools quote their inputs as the program does.
using gx::platform::excerpt;
using gx::platform::kLongestExcerpt;
using gx::platform::pathExcerpt;
using gx::platform::quoted;

// A JSON value written as JSON, shortened as excerpt does.
std::string excerpt(const nlohmann::json& value);

}  // namespace tools
