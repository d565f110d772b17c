#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace guiwriter {

// Compiles a JSON description into the bytes of a UI document (".gui").
//
// Document: {"version": 5, "scriptControlled": false, "sequences": [...], "autoPlay": -1,
// "root": NODE}; every field but "root" may be left out.
// Sequence: {"name", "id", "duration", "chainedId": -1, "callbacks": [{"time", "selector",
// "target"}], "sounds": [{"time", "file", "pitch", "pan", "gain"}]}.
// NODE: {"class", "controller" (script-controlled documents), "member": {"target", "name"},
// "timelines": [{"sequence", "properties": [{"name", "type", "keyframes": [{"time", "easing",
// "option", "value"}]}]}], "properties": [PROPERTY], "extraProperties": [PROPERTY],
// "children": [NODE]}. Targets are "root", "owner" or a number.
// PROPERTY: {"type", "name", "platform": 0, "value"}. Types are named as the reader names them
// ("Position", "Size", ... "FloatXY") or given by number; a number outside the known types writes
// no value. Values: Position, Size, ScaleLock [x, y, type]; Point, PointLock, FloatVar, FloatXY
// [x, y]; FloatScale [value, type]; Float, Degrees a number; Integer, IntegerLabeled, Byte an
// integer; Check a truth value; Flip [x, y] truth values; SpriteFrame [sheet, frame]; Animation
// [file, name]; Color3 [r, g, b]; Color4FVar eight numbers; BlendFunc [source, destination];
// Block [selector, target]; BlockGxControl [selector, target, events]; the text types a text.
// Keyframe values: Position, ScaleLock, FloatXY [x, y]; Degrees a number; Check a truth value;
// Byte an integer; Color3 [r, g, b]; SpriteFrame [sheet, frame].
//
// Strings enter the string cache in the order of first use. Returns false with a message in
// `error` for a description that cannot be written.
bool compileGuiDocument(const nlohmann::json& description, std::vector<uint8_t>* bytes, std::string* error);
bool compileGuiDocumentText(const std::string& text, std::vector<uint8_t>* bytes, std::string* error);

// The property type id of a type name, or -1 for an unknown name.
int propertyTypeId(const std::string& name);

}  // namespace guiwriter
