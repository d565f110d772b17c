#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace tools {

// Deeper than any description needs. The tools walk descriptions recursively, so deeper text is
// refused while it is parsed, before a walk could run out of stack.
constexpr int kMaxJsonNesting = 64;

// JSON text a tool does not take: not JSON, larger than an input may be, or nested too deep. The
// message is one line.
class JsonRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text of at most kMaxInputBytes whose arrays and objects are nested at most
// kMaxJsonNesting deep. Throws JsonRefused for anything else.
nlohmann::json parseBoundedJson(const std::string& text);

// Reads a JSON file within both bounds: readInputFile, then parseBoundedJson. False, with
// "PATH: problem" in `error`, when the file cannot be read or its text is refused.
bool readJsonFile(const std::string& path, nlohmann::json* json, std::string* error);

}  // namespace tools
