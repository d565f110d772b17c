#pragma once

#include "engine/ui/GxControl.h"

namespace gx {
class GxSpriteFrame;
class GxString;
}  // namespace gx

namespace gx::extension {

class GxScale9Sprite;

// Push button: a title label over a nine-slice background, both chosen per state (falling back to
// the normal state's), zooming slightly while pressed and sending the control events.
class GxControlButton : public GxControl {
public:
    // Tag of the zoom action, so a new press replaces a running one.
    static constexpr int32_t kZoomActionTag = static_cast<int32_t>(0xCCCB0001);
    static constexpr float kZoomDuration = 0.05f;
    static constexpr float kZoomedScale = 1.1f;

    GxControlButton();
    ~GxControlButton() override;

    bool gxTouchBegan(GxTouch* touch, void* event) override;
    void gxTouchMoved(GxTouch* touch, void* event) override;
    void gxTouchEnded(GxTouch* touch, void* event) override;
    void gxTouchCancelled(GxTouch* touch, void* event) override;
    uint8_t getOpacity() override;
    void setOpacity(uint8_t opacity) override;
    const gxColor3B& getColor() override;
    void setColor(const gxColor3B& color) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    virtual GxString* getCurrentTitle();
    virtual const gxColor3B& getCurrentTitleColor();
    virtual GxNode* getTitleLabel();
    virtual void setTitleLabel(GxNode* label);
    virtual GxScale9Sprite* getBackgroundSprite();
    virtual void setBackgroundSprite(GxScale9Sprite* sprite);
    virtual GxSize getPreferredSize();
    // A zero size sizes the background from the title and the margins.
    virtual void setPreferredSize(const GxSize& size);
    virtual bool getZoomOnTouchDown();
    virtual void setZoomOnTouchDown(bool zoom);
    virtual GxPoint getLabelAnchorPoint();
    virtual void setLabelAnchorPoint(const GxPoint& point);
    virtual GxDictionary* getTitleDispatchTable();
    virtual void setTitleDispatchTable(GxDictionary* table);
    virtual GxDictionary* getTitleColorDispatchTable();
    virtual void setTitleColorDispatchTable(GxDictionary* table);
    virtual GxDictionary* getTitleLabelDispatchTable();
    virtual void setTitleLabelDispatchTable(GxDictionary* table);
    virtual GxDictionary* getBackgroundSpriteDispatchTable();
    virtual void setBackgroundSpriteDispatchTable(GxDictionary* table);
    virtual int getVerticalMargin();
    virtual int getHorizontalMargin();
    virtual void setMargins(int horizontal, int vertical);
    // The label must be both a label and a coloured node.
    virtual bool initWithLabelAndBackgroundSprite(GxNode* label, GxScale9Sprite* backgroundSprite);
    virtual GxString* getTitleForState(GxControlState state);
    virtual void setTitleForState(GxString* title, GxControlState state);
    virtual gxColor3B getTitleColorForState(GxControlState state);
    virtual void setTitleColorForState(const gxColor3B& color, GxControlState state);
    virtual GxNode* getTitleLabelForState(GxControlState state);
    virtual void setTitleLabelForState(GxNode* label, GxControlState state);
    virtual GxScale9Sprite* getBackgroundSpriteForState(GxControlState state);
    virtual void setBackgroundSpriteForState(GxScale9Sprite* sprite, GxControlState state);
    virtual void setBackgroundSpriteFrameForState(GxSpriteFrame* spriteFrame, GxControlState state);

protected:
    GxString* currentTitle_ = nullptr;
    gxColor3B currentTitleColor_ = {255, 255, 255};
    bool doesAdjustBackgroundImage_ = false;
    GxNode* titleLabel_ = nullptr;
    GxScale9Sprite* backgroundSprite_ = nullptr;
    GxSize preferredSize_;
    bool zoomOnTouchDown_ = false;
    GxPoint labelAnchorPoint_;
    bool isPushed_ = false;
    bool parentInited_ = false;
    GxDictionary* titleDispatchTable_ = nullptr;
    GxDictionary* titleColorDispatchTable_ = nullptr;
    GxDictionary* titleLabelDispatchTable_ = nullptr;
    GxDictionary* backgroundSpriteDispatchTable_ = nullptr;
    int marginV_ = 2;
    int marginH_ = 8;
};

}  // namespace gx::extension
