#pragma once

#include "engine/core/GxTypes.h"

#include <cstdint>

namespace gx {

class GxArray;
class GxNode;

// The colour arithmetic every coloured node shares, whatever its base class: the displayed values
// and how they pass from a parent to its children.

constexpr uint8_t kGxFullOpacity = 255;
constexpr gxColor3B kGxWhite = {255, 255, 255};

// Displayed channel = truncate(real × parent's displayed / 255).
uint8_t gxDisplayedChannel(uint8_t real, uint8_t parentDisplayed);
gxColor3B gxDisplayedColor(const gxColor3B& real, const gxColor3B& parentDisplayed);

// What the parent hands down: its displayed value when it has colour and cascades it; full
// opacity and white otherwise (no parent, an uncoloured one, or one that does not cascade).
uint8_t gxOpacityFromParent(GxNode* parent);
gxColor3B gxColorFromParent(GxNode* parent);

// Passes the displayed value on to every coloured child; the children may be null.
void gxCascadeOpacityToChildren(GxArray* children, uint8_t displayedOpacity);
void gxCascadeColorToChildren(GxArray* children, const gxColor3B& displayedColor);

}  // namespace gx
