/*
 * Reads typed values from a node dictionary whose entries are text objects. Each reader looks the
 * key up once and gives the zero value when the dictionary is null or the entry is not text;
 * otherwise it converts through the engine's string parsers. Colours reuse the rectangle parser,
 * and a clamp turns floats into ints without overflow.
 */
#include "levels/LVDocumentValues.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxString.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lvvalues {

namespace {

// Null for a null dictionary, a missing key or a value that is not a string, so each reader needs
// only one check.
const gx::GxString* presentText(gx::GxDictionary* node, const char* key) {
    if (node == nullptr) {
        return nullptr;
    }
    return dynamic_cast<const gx::GxString*>(node->objectForKey(key));
}

// Maps a 0..1 part to a byte by truncation: 0.5 gives 127, and 1.0 or more gives 255. The negated
// test also sends NaN and negatives to 0.
std::uint8_t colourByte(float part) {
    if (!(part > 0.0f)) {
        return 0;
    }
    return part >= 1.0f ? 255 : static_cast<std::uint8_t>(part * 255.0f);
}

}  // namespace

std::string text(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? value->getString() : std::string();
}

float number(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? value->floatValue() : 0.0f;
}

int integer(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? value->intValue() : 0;
}

bool truth(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr && value->boolValue();
}

gx::GxPoint point(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? gx::GxPointFromString(value->getString().c_str()) : gx::GxPoint();
}

gx::GxSize size(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? gx::GxSizeFromString(value->getString().c_str()) : gx::GxSize();
}

gx::GxRect rect(gx::GxDictionary* node, const char* key) {
    const gx::GxString* value = presentText(node, key);
    return value != nullptr ? gx::GxRectFromString(value->getString().c_str()) : gx::GxRect();
}

gx::gxColor3B colour(gx::GxDictionary* node, const char* key) {
    // The first three numbers of {{r,g},{b,a}} land in origin x, origin y and width.
    const gx::GxRect parts = rect(node, key);
    return {colourByte(parts.origin.x), colourByte(parts.origin.y), colourByte(parts.size.width)};
}

bool has(gx::GxDictionary* node, const char* key) {
    return node != nullptr && node->objectForKey(key) != nullptr;
}

gx::GxDictionary* dictionary(gx::GxDictionary* node, const char* key) {
    return node != nullptr ? dynamic_cast<gx::GxDictionary*>(node->objectForKey(key)) : nullptr;
}

gx::GxArray* array(gx::GxDictionary* node, const char* key) {
    return node != nullptr ? dynamic_cast<gx::GxArray*>(node->objectForKey(key)) : nullptr;
}

int heldToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping in double keeps the int bounds exact, since int's maximum as a float rounds up past
    // the range; for example 3e9 becomes 2147483647.
    const double held = std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(held);
}

}  // namespace lvvalues
