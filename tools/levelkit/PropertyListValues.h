#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gx {
class GxDictionary;
class GxObject;
}  // namespace gx

namespace levelkit {

// JSON values as level and sheet documents store them, where every scalar is text:
//   object → dictionary, string → string, number → decimal text, true/false → "true"/"false",
//   [x, y] of numbers → "{x,y}", [a, b, c, d] of numbers → "{{a,b},{c,d}}" (rectangles and colours),
//   any other array → array; null values are left out.
// The result belongs to the caller (count 1, not autoreleased); null for a JSON null.
gx::GxObject* newPropertyListValue(const nlohmann::json& value);
gx::GxDictionary* newPropertyListDictionary(const nlohmann::json& object);

// The text a JSON scalar or number array becomes.
std::string documentText(const nlohmann::json& value);

// Writes the dictionary as an XML property list at `path`, every write checked. False, with
// "PATH: problem" in `error`, when it cannot be written.
bool writePropertyListFile(gx::GxDictionary* dictionary, const std::string& path, std::string* error);

}  // namespace levelkit
