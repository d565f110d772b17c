/*
 * Builds the timeline objects of a UI document: keyframes, the keyframe lists of single
 * properties, and sequences that hold a callback channel and a sound channel. Each create()
 * returns an autoreleased object, and each destructor gives up the objects its setters took.
 */
#include "engine/ui/GuiSequence.h"

#include "engine/core/GxArray.h"

namespace gx::extension {

GuiKeyframe::~GuiKeyframe() { gxReleaseIfHeld(value_); }

GuiKeyframe* GuiKeyframe::create() {
    auto* keyframe = new GuiKeyframe();
    keyframe->autorelease();
    return keyframe;
}

void GuiKeyframe::setValue(GxObject* value) { gxReplaceRetained(value_, value); }

GuiSequenceProperty::GuiSequenceProperty() { init(); }

GuiSequenceProperty::~GuiSequenceProperty() { gxReleaseIfHeld(keyframes_); }

GuiSequenceProperty* GuiSequenceProperty::create() {
    auto* property = new GuiSequenceProperty();
    property->autorelease();
    return property;
}

// Drops any earlier list before making a new empty one, so a second init, after the constructor's
// own call, leaves the property with no keyframes.
bool GuiSequenceProperty::init() {
    gxReleaseIfHeld(keyframes_);
    keyframes_ = new GxArray();
    return true;
}

GuiSequence::~GuiSequence() {
    gxReleaseIfHeld(callbackChannel_);
    gxReleaseIfHeld(soundChannel_);
}

GuiSequence* GuiSequence::create() {
    auto* sequence = new GuiSequence();
    sequence->autorelease();
    return sequence;
}

void GuiSequence::setCallbackChannel(GuiSequenceProperty* channel) { gxReplaceRetained(callbackChannel_, channel); }

void GuiSequence::setSoundChannel(GuiSequenceProperty* channel) { gxReplaceRetained(soundChannel_, channel); }

}  // namespace gx::extension
