/*
 * Applies GUI document property records to controls and push buttons. Each handler compares the
 * property name, casts the node to the control type and calls the matching setter. Unmatched names
 * either go to the parent loader's handler (check, string, point, size) or are only logged (TTF
 * font, float scale, sprite frame, colour, control block). Per-state button properties are written
 * as a prefix, a bar and a state digit, and stateOfName decodes them. The static casts require the
 * node to come from the loader's own createGxNode or be of a matching class.
 */
#include "engine/ui/GxControlLoaders.h"

#include "engine/core/GxString.h"
#include "engine/ui/GxControlButton.h"

#include <string>

namespace gx::extension {

namespace {

// propertyName must not be null, because it is turned into a std::string before the comparison.
bool named(const char* propertyName, const char* name) { return std::string(propertyName) == name; }

// The control state that a per-state property name ends with: "|1" normal, "|2" highlighted,
// "|3" disabled; 0 when the name is not the prefix with one of these endings.
GxControlState stateOfName(const char* propertyName, const std::string& prefix) {
    const std::string name = propertyName;
    // Accepts only the prefix, a bar and one more character. For the prefix "title", "title|2"
    // passes the length test (5 + 2 = 7), while "title|12" or "titleTTF|1" fail it, so the longer
    // prefixes never match the shorter one.
    if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != '|') {
        return 0;
    }
    // The last character picks the state. Any other character, such as in "title|4", gives 0, and
    // callers treat 0 as no match.
    switch (name.back()) {
        case '1':
            return GxControlStateNormal;
        case '2':
            return GxControlStateHighlighted;
        case '3':
            return GxControlStateDisabled;
        default:
            return 0;
    }
}

}  // namespace

void GxControlLoader::onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                            GuiReader* reader) {
    if (named(propertyName, "enabled")) {
        // The static_cast assumes the node is a GxControl, so this loader must only receive nodes
        // it or a subclass created.
        static_cast<GxControl*>(node)->setEnabled(check);
    } else if (named(propertyName, "selected")) {
        static_cast<GxControl*>(node)->setSelected(check);
    } else {
        // Other boolean names reach the node loader, which handles visibility and anchor flags or
        // stores the value as a custom property.
        GxNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GxControlLoader::onHandlePropTypeBlockGxControl(GxNode* node, GxNode*, const char* propertyName,
                                                     BlockGxControlData* block, GuiReader*) {
    // block is never null here, because parseAndHandle skips this call when no handler was
    // resolved. The block is freed after this returns, so only its fields are handed on.
    if (named(propertyName, "gxControl")) {
        // The whole event mask goes to the control in one call, narrowed to GxControlEvent.
        static_cast<GxControl*>(node)->addTargetWithActionForControlEvents(
            block->target, block->controlHandler, static_cast<GxControlEvent>(block->controlEvents));
    } else {
        // Any other control-block name is only logged, and the block is still freed by the caller.
        unexpectedProperty(propertyName);
    }
}

// The button loader's nodes are GxControlButton instances, which every static_cast below depends
// on.
GxNode* GxControlButtonLoader::createGxNode(GxNode*, GuiReader*) { return GxControlButton::create(); }

void GxControlButtonLoader::onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                                  GuiReader* reader) {
    if (named(propertyName, "zoomOnTouchDown")) {
        static_cast<GxControlButton*>(node)->setZoomOnTouchDown(check);
    } else {
        // Names other than "zoomOnTouchDown" continue to "enabled" and "selected", then to the
        // node loader.
        GxControlLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GxControlButtonLoader::onHandlePropTypeString(GxNode* node, GxNode* parent, const char* propertyName,
                                                   const char* text, GuiReader* reader) {
    // The if-initialiser both picks the state and tests it. "title|3" sets the disabled title; a
    // name giving 0 goes to the base string handler, which stores it as a custom property.
    if (const GxControlState state = stateOfName(propertyName, "title")) {
        static_cast<GxControlButton*>(node)->setTitleForState(GxString::create(text), state);
    } else {
        GxControlLoader::onHandlePropTypeString(node, parent, propertyName, text, reader);
    }
}

void GxControlButtonLoader::onHandlePropTypeFontTTF(GxNode* node, GxNode*, const char* propertyName,
                                                    const char* fontName, GuiReader*) {
    if (const GxControlState state = stateOfName(propertyName, "titleTTF")) {
        // The font name arrives as written, because parseAndHandle adds the root path only to fnt
        // files.
        static_cast<GxControlButton*>(node)->setTitleTTFForState(fontName, state);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxControlButtonLoader::onHandlePropTypeFloatScale(GxNode* node, GxNode*, const char* propertyName, float value,
                                                       GuiReader*) {
    // value has already been multiplied by the resolution scale when the record asked for that.
    if (const GxControlState state = stateOfName(propertyName, "titleTTFSize")) {
        static_cast<GxControlButton*>(node)->setTitleTTFSizeForState(value, state);
    } else {
        unexpectedProperty(propertyName);
    }
}

void GxControlButtonLoader::onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName,
                                                  const GxPoint& point, GuiReader* reader) {
    if (named(propertyName, "labelAnchorPoint")) {
        static_cast<GxControlButton*>(node)->setLabelAnchorPoint(point);
    } else {
        GxControlLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

void GxControlButtonLoader::onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName,
                                                 const GxSize& size, GuiReader* reader) {
    if (named(propertyName, "preferedSize")) {
        static_cast<GxControlButton*>(node)->setPreferredSize(size);
    } else {
        GxControlLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

void GxControlButtonLoader::onHandlePropTypeSpriteFrame(GxNode* node, GxNode*, const char* propertyName,
                                                        GxSpriteFrame* spriteFrame, GuiReader*) {
    const GxControlState state = stateOfName(propertyName, "backgroundSpriteFrame");
    // A name without a valid state suffix is logged. A valid name with a null frame, as when the
    // frame name was empty or not in the cache, leaves the button unchanged.
    if (state == 0) {
        unexpectedProperty(propertyName);
    } else if (spriteFrame != nullptr) {
        static_cast<GxControlButton*>(node)->setBackgroundSpriteFrameForState(spriteFrame, state);
    }
}

void GxControlButtonLoader::onHandlePropTypeColor3(GxNode* node, GxNode*, const char* propertyName,
                                                   const gxColor3B& color, GuiReader*) {
    // "titleColor|1" to "titleColor|3" set the title colour per state; any other colour name is
    // only logged.
    if (const GxControlState state = stateOfName(propertyName, "titleColor")) {
        static_cast<GxControlButton*>(node)->setTitleColorForState(color, state);
    } else {
        unexpectedProperty(propertyName);
    }
}

}  // namespace gx::extension
