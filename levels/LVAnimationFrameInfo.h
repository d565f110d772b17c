#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <string>

class LVSprite;
namespace gx {
class GxDictionary;
class GxSpriteFrame;
}  // namespace gx

// One frame of a sheet animation: where it lies in the sheet image (in pixels), how long it shows, and
// the notifications it carries.
class LVAnimationFrameInfo : public gx::GxObject {
public:
    // Null for a null dictionary.
    static LVAnimationFrameInfo* create(gx::GxDictionary* frame, LVSprite* sprite);

    ~LVAnimationFrameInfo() override;

    virtual bool initWithDictionary(gx::GxDictionary* frame, LVSprite* sprite);

    // Made again from the sprite's texture when the sprite has changed texture since.
    gx::GxSpriteFrame* spriteFrameForSprite(LVSprite* sprite);

    float delay() const { return delay_; }
    const gx::GxPoint& offset() const { return offset_; }
    const gx::GxRect& rect() const { return rect_; }
    gx::GxDictionary* notifications() const { return notifications_; }
    const std::string& spriteFrameName() const { return spriteFrameName_; }

private:
    void makeSpriteFrame(LVSprite* sprite);

    float delay_ = 0.0f;
    gx::GxPoint offset_;
    gx::GxDictionary* notifications_ = nullptr;  // retained
    std::string spriteFrameName_;
    gx::GxRect rect_;
    bool rotated_ = false;
    gx::GxPoint textureOffset_;
    gx::GxSize untrimmedSize_;
    gx::GxSpriteFrame* spriteFrame_ = nullptr;  // retained
};
