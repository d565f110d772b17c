#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"
#include "engine/core/GxTypes.h"

#include <cstdint>
#include <string>

namespace gx {
class GxNode;
}

namespace gx::extension {

// A small boxed number or text of a UI document: keyframe values, base values and custom
// properties. Every getter reads the one shared word its own way, whatever the type.
class GuiValue : public GxObject {
public:
    enum Type { kInt = 0, kFloat = 1, kBool = 2, kUnsignedChar = 3, kString = 4 };

    static GuiValue* create(int value);
    static GuiValue* create(float value);
    static GuiValue* create(bool value);
    static GuiValue* create(unsigned char value);
    static GuiValue* create(const char* text);

    int getIntValue() const { return word_.asInt; }
    float getFloatValue() const { return word_.asFloat; }
    bool getBoolValue() const { return word_.asInt == 1; }
    unsigned char getByteValue() const { return static_cast<unsigned char>(word_.asInt & 0xFF); }
    const std::string& getStringValue() const { return text_; }
    int getType() const { return type_; }

private:
    GuiValue() = default;

    union {
        int32_t asInt;
        float asFloat;
    } word_{0};
    std::string text_;
    int type_ = kInt;
};

// A boxed 3-byte colour: base values and keyframe values of colour properties.
class gxColor3BWapper : public GxObject {
public:
    static gxColor3BWapper* create(const gxColor3B& color);
    const gxColor3B& getColor() const { return color_; }

private:
    gxColor3B color_{0, 0, 0};
};

// How a document position is anchored in its container.
enum GuiPositionType {
    kGuiPositionBottomLeft = 0,
    kGuiPositionTopLeft = 1,
    kGuiPositionTopRight = 2,
    kGuiPositionBottomRight = 3,
    kGuiPositionPercent = 4,
    kGuiPositionMultipliedByResolution = 5,
};

// A scale written as is (0) or multiplied by the resolution scale (1).
constexpr int kGuiScaleMultipliedByResolution = 1;

// A document position turned into the node's position in a container of the given size.
GxPoint getAbsolutePosition(const GxPoint& point, int positionType, const GxSize& containerSize);
// Sets the node's scale X and Y; the resolution scale applies for scale type 1.
void setRelativeScale(GxNode* node, float scaleX, float scaleY, int scaleType, const char* propertyName);
// The percentage of a container length, taken toward zero to a whole number as documents expect.
float percentOfLength(float length, float percent);

}  // namespace gx::extension
