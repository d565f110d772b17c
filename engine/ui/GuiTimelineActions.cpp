/*
 * Defines the actions that play a document timeline. Instant actions switch a sprite's frame or
 * play a sound, interval actions turn a node's rotation, X rotation or Y rotation to an angle, and
 * an ease makes its inner action jump. The rotation subclasses only change which rotation is read
 * and written, through currentAngle, applyAngle and newOfSameKind. GuiRotateTo keeps the start,
 * destination and difference for all of them.
 */
#include "engine/ui/GuiTimelineActions.h"

#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/scene/GxCopyTarget.h"
#include "engine/scene/GxNode.h"
#include "engine/sound/GxSimpleAudioEngine.h"

namespace gx::extension {

GuiSetSpriteFrame::~GuiSetSpriteFrame() { gxReleaseIfHeld(spriteFrame_); }

GuiSetSpriteFrame* GuiSetSpriteFrame::create(GxSpriteFrame* spriteFrame) {
    auto* action = new GuiSetSpriteFrame();
    // The frame goes into the action through the same retaining helper the setters use, and the
    // destructor gives it up.
    gxReplaceRetained(action->spriteFrame_, spriteFrame);
    action->autorelease();
    return action;
}

GxObject* GuiSetSpriteFrame::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GuiSetSpriteFrame>(zone, ownZone);
    GxActionInstant::copyWithZone(zone);
    gxReplaceRetained(copy->spriteFrame_, spriteFrame_);
    return copy;
}

void GuiSetSpriteFrame::update(float) {
    // Only a sprite target takes a frame; for any other node class the cast gives null and the
    // step does nothing.
    auto* sprite = dynamic_cast<GxSprite*>(getTarget());
    if (sprite != nullptr && spriteFrame_ != nullptr) {
        sprite->setDisplayFrame(spriteFrame_);
    }
}

GuiSoundEffect* GuiSoundEffect::create(const std::string& soundFile, float pitch, float pan, float gain) {
    auto* action = new GuiSoundEffect();
    action->soundFile_ = soundFile;
    action->pitch_ = pitch;
    action->pan_ = pan;
    action->gain_ = gain;
    action->autorelease();
    return action;
}

GxObject* GuiSoundEffect::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GuiSoundEffect>(zone, ownZone);
    GxActionInstant::copyWithZone(zone);
    copy->soundFile_ = soundFile_;
    copy->pitch_ = pitch_;
    copy->pan_ = pan_;
    copy->gain_ = gain_;
    return copy;
}

void GuiSoundEffect::update(float) {
    gxsound::SimpleAudioEngine::sharedEngine()->playEffect(soundFile_.c_str(), false);
}

GuiRotateTo* GuiRotateTo::create(float duration, float angle) {
    auto* action = new GuiRotateTo();
    return gxAutoreleaseIfInitialized(action, action->initWithDuration(duration, angle));
}

bool GuiRotateTo::initWithDuration(float duration, float angle) {
    if (!GxActionInterval::initWithDuration(duration)) {
        return false;
    }
    destinationAngle_ = angle;
    return true;
}

GxObject* GuiRotateTo::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    GuiRotateTo* copy = nullptr;
    if (zone != nullptr && zone->copyObject != nullptr) {
        copy = static_cast<GuiRotateTo*>(zone->copyObject);
    } else {
        // newOfSameKind is virtual, so copying a GuiRotateXTo or GuiRotateYTo yields that
        // subclass, and the copy drives the same rotation.
        copy = newOfSameKind();
        ownZone.copyObject = copy;
        zone = &ownZone;
    }
    GxActionInterval::copyWithZone(zone);
    // Only the duration and the destination are carried over. The start angle and difference are
    // worked out again when the copy starts on its target.
    copy->initWithDuration(getDuration(), destinationAngle_);
    return copy;
}

void GuiRotateTo::startWithTarget(GxNode* target) {
    GxActionInterval::startWithTarget(target);
    startAngle_ = currentAngle(target);
    // Example: a node at 30 degrees sent to 90 gets a difference of 60, and at progress 0.5 update
    // applies 30 + 60 * 0.5 = 60.
    difference_ = destinationAngle_ - startAngle_;
}

void GuiRotateTo::update(float progress) {
    if (GxNode* target = getTarget()) {
        applyAngle(target, startAngle_ + difference_ * progress);
    }
}

float GuiRotateTo::currentAngle(GxNode* node) { return node->getRotation(); }

void GuiRotateTo::applyAngle(GxNode* node, float angle) { node->setRotation(angle); }

GuiRotateXTo* GuiRotateXTo::create(float duration, float angle) {
    auto* action = new GuiRotateXTo();
    return gxAutoreleaseIfInitialized(action, action->initWithDuration(duration, angle));
}

float GuiRotateXTo::currentAngle(GxNode* node) { return node->getRotationX(); }

void GuiRotateXTo::applyAngle(GxNode* node, float angle) { node->setRotationX(angle); }

GuiRotateYTo* GuiRotateYTo::create(float duration, float angle) {
    auto* action = new GuiRotateYTo();
    return gxAutoreleaseIfInitialized(action, action->initWithDuration(duration, angle));
}

float GuiRotateYTo::currentAngle(GxNode* node) { return node->getRotationY(); }

void GuiRotateYTo::applyAngle(GxNode* node, float angle) { node->setRotationY(angle); }

GuiEaseInstant* GuiEaseInstant::create(GxActionInterval* inner) { return createWithInner<GuiEaseInstant>(inner); }

GxObject* GuiEaseInstant::copyWithZone(GxZone* zone) { return copyCurveInto<GuiEaseInstant>(zone); }

// Any progress of 0 or more, including the very first 0, drives the inner action to 1; only a
// negative progress holds it at its start.
void GuiEaseInstant::update(float progress) { getInnerAction()->update(progress < 0.0f ? 0.0f : 1.0f); }

}  // namespace gx::extension
