/*
 * Holds one animation step: a retained sprite frame, its delay in units and optional retained user
 * info. The setters swap retained references, and copyWithZone builds a frame from copies of both
 * objects.
 */
#include "engine/content/GxAnimationFrame.h"

#include "engine/content/GxSpriteFrame.h"
#include "engine/core/GxDictionary.h"

namespace gx {

GxAnimationFrame::~GxAnimationFrame()
{
    gxReleaseIfHeld(spriteFrame_);
    gxReleaseIfHeld(userInfo_);
}

bool GxAnimationFrame::initWithSpriteFrame(GxSpriteFrame* spriteFrame, float delayUnits, GxDictionary* userInfo)
{
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

GxSpriteFrame* GxAnimationFrame::getSpriteFrame()
{
    return spriteFrame_;
}

void GxAnimationFrame::setSpriteFrame(GxSpriteFrame* spriteFrame)
{
    // Passing the object already held does nothing, so it is never released and retained again.
    if (spriteFrame != spriteFrame_) {
        gxReplaceRetained(spriteFrame_, spriteFrame);
    }
}

float GxAnimationFrame::getDelayUnits()
{
    return delayUnits_;
}

void GxAnimationFrame::setDelayUnits(float delayUnits)
{
    delayUnits_ = delayUnits;
}

GxDictionary* GxAnimationFrame::getUserInfo()
{
    return userInfo_;
}

void GxAnimationFrame::setUserInfo(GxDictionary* userInfo)
{
    if (userInfo != userInfo_) {
        gxReplaceRetained(userInfo_, userInfo);
    }
}

GxObject* GxAnimationFrame::copyWithZone(GxZone* /*zone*/)
{
    auto* spriteFrame = spriteFrame_ != nullptr ? static_cast<GxSpriteFrame*>(spriteFrame_->copy()) : nullptr;
    auto* userInfo = userInfo_ != nullptr ? static_cast<GxDictionary*>(userInfo_->copy()) : nullptr;
    auto* copy = new GxAnimationFrame();
    copy->initWithSpriteFrame(spriteFrame, delayUnits_, userInfo);
    // The new frame now holds its own references, so the ones returned by copy() are released; the
    // copy itself goes to the caller.
    gxReleaseIfHeld(spriteFrame);
    gxReleaseIfHeld(userInfo);
    return copy;
}

}  // namespace gx
