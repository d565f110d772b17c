#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxTypes.h"

#include <string>

namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// Level and sheet document values are text; these read one key of a node dictionary by the documents'
// rules. A missing key (or a null dictionary) gives the zero value: empty text, 0, false, black.
namespace lvvalues {

std::string text(gx::GxDictionary* node, const char* key);
float number(gx::GxDictionary* node, const char* key);
int integer(gx::GxDictionary* node, const char* key);
bool truth(gx::GxDictionary* node, const char* key);
gx::GxPoint point(gx::GxDictionary* node, const char* key);
gx::GxSize size(gx::GxDictionary* node, const char* key);
gx::GxRect rect(gx::GxDictionary* node, const char* key);
// Written as {{r,g},{b,a}} with each part 0..1; the fourth number is not used.
gx::gxColor3B colour(gx::GxDictionary* node, const char* key);
bool has(gx::GxDictionary* node, const char* key);
// Null when the key is missing or holds another kind of value.
gx::GxDictionary* dictionary(gx::GxDictionary* node, const char* key);
gx::GxArray* array(gx::GxDictionary* node, const char* key);

// A number read from a document, as an int: held to the int range first, since a float beyond it has
// no int value; not a number gives 0.
int heldToInt(float value);

}  // namespace lvvalues
