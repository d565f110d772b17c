/*
 * Builds one animation frame from its dictionary: the delay, a retained copy of the notifications,
 * the frame's rect in the sheet, its rotation, and offsets and size scaled for the screen. From
 * these it makes and retains a sprite frame on the sprite's current texture. It makes that frame
 * again whenever asked for it by a sprite whose texture differs.
 */
#include "levels/LVAnimationFrameInfo.h"

#include "engine/content/GxSpriteFrame.h"
#include "engine/core/GxDictionary.h"
#include "engine/scene/GxDirector.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

LVAnimationFrameInfo* LVAnimationFrameInfo::create(gx::GxDictionary* frame, LVSprite* sprite) {
    if (frame == nullptr) {
        return nullptr;
    }
    auto* info = new LVAnimationFrameInfo();
    info->initWithDictionary(frame, sprite);
    info->autorelease();
    return info;
}

LVAnimationFrameInfo::~LVAnimationFrameInfo() {
    if (notifications_ != nullptr) {
        notifications_->release();
    }
    if (spriteFrame_ != nullptr) {
        spriteFrame_->release();
    }
}

bool LVAnimationFrameInfo::initWithDictionary(gx::GxDictionary* frame, LVSprite* sprite) {
    const float contentScale = gx::GxDirector::sharedDirector()->getContentScaleFactor();
    LVSettings* settings = LVSettings::sharedInstance();
    // An image the settings mark as high resolution doubles the texture offset and the untrimmed
    // size; the frame rect instead goes through the settings' transform with the image name.
    const bool highResolution = settings->isHDImage(sprite->imageFile());
    const float resolutionFactor = highResolution ? 2.0f : 1.0f;

    delay_ = lvvalues::number(frame, "delayPerUnit");
    const gx::GxPoint frameOffset = lvvalues::point(frame, "offset") * contentScale;
    if (gx::GxDictionary* notifications = lvvalues::dictionary(frame, "notifications")) {
        // The new dictionary is retained here and released in the destructor.
        notifications_ = gx::GxDictionary::createWithDictionary(notifications);
        notifications_->retain();
    }
    spriteFrameName_ = lvvalues::text(frame, "spriteframe");
    const gx::GxRect rect = lvvalues::rect(frame, "Frame");
    rect_ = settings->transformedTextureRect(
        gx::GxRect(rect.origin.x * contentScale, rect.origin.y * contentScale, rect.size.width * contentScale,
                   rect.size.height * contentScale),
        sprite->imageFile());
    rotated_ = lvvalues::truth(frame, "IsRotated");
    textureOffset_ = lvvalues::point(frame, "TextureOffset") * (contentScale * resolutionFactor);
    const gx::GxSize size = lvvalues::size(frame, "SpriteSize");
    untrimmedSize_ = gx::GxSize(size.width * contentScale * resolutionFactor,
                                size.height * contentScale * resolutionFactor);
    // With content scale 1 and no doubling, a texture offset (4, 6) and a frame offset (1, 2) give
    // (5, 4): x adds, y subtracts.
    offset_ = gx::GxPoint(textureOffset_.x + frameOffset.x, textureOffset_.y - frameOffset.y);
    makeSpriteFrame(sprite);
    return true;
}

gx::GxSpriteFrame* LVAnimationFrameInfo::spriteFrameForSprite(LVSprite* sprite) {
    // Comparing textures catches a sprite that has moved to another sheet since the frame was
    // made.
    if (spriteFrame_ == nullptr || spriteFrame_->getTexture() != sprite->getTexture()) {
        makeSpriteFrame(sprite);
    }
    return spriteFrame_;
}

void LVAnimationFrameInfo::makeSpriteFrame(LVSprite* sprite) {
    gx::GxSpriteFrame* made =
        gx::GxSpriteFrame::createWithTexture(sprite->getTexture(), rect_, rotated_, offset_, untrimmedSize_);
    // A failed creation leaves spriteFrame_ null, so the next spriteFrameForSprite call tries
    // again.
    if (made != nullptr) {
        made->retain();
    }
    if (spriteFrame_ != nullptr) {
        spriteFrame_->release();
    }
    spriteFrame_ = made;
}
