/*
 * Creates the boxed document values and turns document positions and scales into node values. Each
 * create() fills the shared word or the text, records the type and returns the box autoreleased.
 * getAbsolutePosition and setRelativeScale fetch the resolution scale from GuiReader only when the
 * position or scale type asks for it.
 */
#include "engine/ui/GuiValue.h"

#include "engine/scene/GxNode.h"
#include "engine/ui/GuiReader.h"

#include <cmath>

namespace gx::extension {

namespace {

GuiValue* autoreleased(GuiValue* value) {
    value->autorelease();
    return value;
}

}  // namespace

GuiValue* GuiValue::create(int value) {
    auto* boxed = new GuiValue();
    boxed->word_.asInt = value;
    boxed->type_ = kInt;
    return autoreleased(boxed);
}

GuiValue* GuiValue::create(float value) {
    auto* boxed = new GuiValue();
    boxed->word_.asFloat = value;
    boxed->type_ = kFloat;
    return autoreleased(boxed);
}

GuiValue* GuiValue::create(bool value) {
    auto* boxed = new GuiValue();
    // Stored as exactly 1 or 0, because the bool getter tests for 1.
    boxed->word_.asInt = value ? 1 : 0;
    boxed->type_ = kBool;
    return autoreleased(boxed);
}

GuiValue* GuiValue::create(unsigned char value) {
    auto* boxed = new GuiValue();
    boxed->word_.asInt = value;
    boxed->type_ = kUnsignedChar;
    return autoreleased(boxed);
}

GuiValue* GuiValue::create(const char* text) {
    auto* boxed = new GuiValue();
    // A null text is boxed as the empty string, and the word stays 0.
    boxed->text_ = text != nullptr ? text : "";
    boxed->type_ = kString;
    return autoreleased(boxed);
}

gxColor3BWapper* gxColor3BWapper::create(const gxColor3B& color) {
    auto* wrapper = new gxColor3BWapper();
    wrapper->color_ = color;
    wrapper->autorelease();
    return wrapper;
}

// Example: 33.3 percent of 480 is 159.84, which becomes 159; a result of -159.84 becomes -159.
float percentOfLength(float length, float percent) {
    // Toward zero as an integer conversion would, but defined for every float a document holds.
    return std::trunc(length * percent / 100.0f);
}

GxPoint getAbsolutePosition(const GxPoint& point, int positionType, const GxSize& containerSize) {
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (positionType) {
        case kGuiPositionBottomLeft:
            return point;
        case kGuiPositionTopLeft:
            // Top anchors count down from the container's top: with a height of 320, a y of 20
            // becomes 300.
            return GxPoint(point.x, h - point.y);
        case kGuiPositionTopRight:
            return GxPoint(w - point.x, h - point.y);
        case kGuiPositionBottomRight:
            return GxPoint(w - point.x, point.y);
        case kGuiPositionPercent:
            // Each axis is scaled by its own container length, so 50 by 25 in a 480 by 320
            // container gives 240, 80.
            return GxPoint(percentOfLength(w, point.x), percentOfLength(h, point.y));
        case kGuiPositionMultipliedByResolution: {
            const float scale = GuiReader::getResolutionScale();
            // This type ignores the container size and only multiplies by the resolution scale.
            return GxPoint(point.x * scale, point.y * scale);
        }
        default:
            // An unknown position type puts the node at the origin.
            return GxPoint(0, 0);
    }
}

// The property name is not used; both axes are set together from the given pair.
void setRelativeScale(GxNode* node, float scaleX, float scaleY, int scaleType, const char* /*propertyName*/) {
    if (scaleType == kGuiScaleMultipliedByResolution) {
        scaleX *= GuiReader::getResolutionScale();
        scaleY *= GuiReader::getResolutionScale();
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

}  // namespace gx::extension
