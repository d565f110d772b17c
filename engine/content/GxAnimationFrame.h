#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxDictionary;
class GxSpriteFrame;

// One step of an animation: a sprite frame shown for a number of delay units, with optional data
// announced when it is shown.
class GxAnimationFrame : public GxObject {
public:
    GxAnimationFrame() = default;
    ~GxAnimationFrame() override;

    bool initWithSpriteFrame(GxSpriteFrame* spriteFrame, float delayUnits, GxDictionary* userInfo);

    virtual GxSpriteFrame* getSpriteFrame();
    virtual void setSpriteFrame(GxSpriteFrame* spriteFrame);
    virtual float getDelayUnits();
    virtual void setDelayUnits(float delayUnits);
    virtual GxDictionary* getUserInfo();
    virtual void setUserInfo(GxDictionary* userInfo);

    // A new frame with copies of the sprite frame and the user info.
    GxObject* copyWithZone(GxZone* zone) override;

private:
    GxSpriteFrame* spriteFrame_ = nullptr;  // retained
    float delayUnits_ = 0.0f;
    GxDictionary* userInfo_ = nullptr;  // retained
};

}  // namespace gx
