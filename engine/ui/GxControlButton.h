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

    // Null when the button cannot be made.
    static GxControlButton* create();
    static GxControlButton* create(GxString* title, const char* fontName, float fontSize);
    static GxControlButton* create(GxScale9Sprite* backgroundSprite);

    // An empty 12-point "Helvetica" title over a new blank background.
    bool init() override;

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
    // A TTF title over a new blank background; a null title counts as empty.
    virtual bool initWithTitleAndFontNameAndFontSize(GxString* title, const char* fontName, float fontSize);
    // An empty 30-point "Arial" title over the given background.
    virtual bool initWithBackgroundSprite(GxScale9Sprite* sprite);
    virtual GxString* getTitleForState(GxControlState state);
    virtual void setTitleForState(GxString* title, GxControlState state);
    virtual gxColor3B getTitleColorForState(GxControlState state);
    virtual void setTitleColorForState(const gxColor3B& color, GxControlState state);
    virtual GxNode* getTitleLabelForState(GxControlState state);
    virtual void setTitleLabelForState(GxNode* label, GxControlState state);
    // The state's title label becomes a new 12-point TTF label of that font showing the state's title.
    virtual void setTitleTTFForState(const char* fontName, GxControlState state);
    // The font of the state's title label (after the fallback to normal); empty unless it is a TTF label.
    virtual const char* getTitleTTFForState(GxControlState state);
    // Resizes the state's title label's font when it is a TTF label.
    virtual void setTitleTTFSizeForState(float size, GxControlState state);
    // 0 unless the state's title label is a TTF label.
    virtual float getTitleTTFSizeForState(GxControlState state);
    // The state's title label becomes a new bitmap-font label of that font file showing the state's title;
    // a font that does not load leaves the state's label as it was.
    virtual void setTitleBMFontForState(const char* fntFile, GxControlState state);
    // The font file of the state's title label (after the fallback); empty unless it is a bitmap-font label.
    virtual const char* getTitleBMFontForState(GxControlState state);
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
