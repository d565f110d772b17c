#pragma once

#include "engine/content/GxMenuItemSprite.h"

namespace gx {

class GxSpriteFrame;

// The image menu item that documents make; its images come from sprite frames.
class GxMenuItemImage : public GxMenuItemSprite {
public:
    GxMenuItemImage() = default;
    ~GxMenuItemImage() override;

    // An enabled item without images.
    static GxMenuItemImage* create();
    bool init() override;

    // A sprite of the frame, or no image for a null frame.
    void setNormalSpriteFrame(GxSpriteFrame* frame);
    void setSelectedSpriteFrame(GxSpriteFrame* frame);
    void setDisabledSpriteFrame(GxSpriteFrame* frame);
};

}  // namespace gx
