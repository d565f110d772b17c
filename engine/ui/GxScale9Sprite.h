#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/scene/GxNodeRGBA.h"

namespace gx {
class GxSprite;
class GxSpriteBatchNode;
class GxSpriteFrame;
}  // namespace gx

namespace gx::extension {

// One picture cut by four cap insets into nine parts drawn through one batch node: corners keep
// their size, edges stretch along their length and the centre both ways.
class GxScale9Sprite : public GxNodeRGBA {
public:
    GxScale9Sprite();
    ~GxScale9Sprite() override;

    static GxScale9Sprite* create();
    static GxScale9Sprite* createWithSpriteFrame(GxSpriteFrame* spriteFrame);

    // An empty sprite without a picture.
    bool init() override;
    // Only marks the parts for placing at the next visit.
    void setContentSize(const GxSize& size) override;
    void visit() override;

    // The sprite's own colour and opacity, handed to the parts; ignored without a picture.
    uint8_t getOpacity() override;
    void setOpacity(uint8_t opacity) override;
    // The parent's displayed opacity replaces the sprite's own on the parts.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    const gxColor3B& getColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

    virtual GxSize getOriginalSize();
    virtual GxSize getPreferredSize();
    virtual void setPreferredSize(const GxSize& size);
    virtual GxRect getCapInsets();
    // Rebuilds the parts and keeps the content size.
    virtual void setCapInsets(const GxRect& capInsets);
    virtual float getInsetLeft();
    virtual void setInsetLeft(float inset);
    virtual float getInsetTop();
    virtual void setInsetTop(float inset);
    virtual float getInsetRight();
    virtual void setInsetRight(float inset);
    virtual float getInsetBottom();
    virtual void setInsetBottom(float inset);
    virtual bool initWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& rect, bool rotated,
                                   const GxRect& capInsets);
    virtual bool initWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& rect, const GxRect& capInsets);
    virtual bool initWithFile(const char* file, const GxRect& rect, const GxRect& capInsets);
    virtual bool initWithFile(const char* file, const GxRect& rect);
    virtual bool initWithFile(const GxRect& capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(GxSpriteFrame* spriteFrame, const GxRect& capInsets);
    virtual bool initWithSpriteFrame(GxSpriteFrame* spriteFrame);
    // False when the frame cache does not know the name.
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, const GxRect& capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    // Cuts the picture into its nine parts again.
    virtual bool updateWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& rect, bool rotated,
                                     const GxRect& capInsets);
    // A new picture with the insets back at 0.
    virtual void setSpriteFrame(GxSpriteFrame* spriteFrame);

    GxSpriteBatchNode* getBatchNode() const { return scale9Image_; }
    GxSprite* getCentre() const { return centre_; }
    GxSprite* getTopLeft() const { return topLeft_; }
    GxSprite* getTopRight() const { return topRight_; }
    GxSprite* getBottomLeft() const { return bottomLeft_; }
    GxSprite* getBottomRight() const { return bottomRight_; }
    GxSprite* getTop() const { return top_; }
    GxSprite* getBottom() const { return bottom_; }
    GxSprite* getLeft() const { return left_; }
    GxSprite* getRight() const { return right_; }

protected:
    void updatePositions();
    void updateCapInset();

private:
    void releaseParts();
    GxSprite* makePart(const GxRect& rect, bool rotated);

    GxSize originalSize_;
    GxSize preferredSize_;
    GxRect capInsets_;
    float insetLeft_ = 0.0f;
    float insetTop_ = 0.0f;
    float insetRight_ = 0.0f;
    float insetBottom_ = 0.0f;
    bool spritesGenerated_ = false;
    GxRect spriteRect_;
    bool spriteFrameRotated_ = false;
    GxRect capInsetsInternal_;
    bool positionsAreDirty_ = false;
    GxSpriteBatchNode* scale9Image_ = nullptr;
    GxSprite* topLeft_ = nullptr;
    GxSprite* top_ = nullptr;
    GxSprite* topRight_ = nullptr;
    GxSprite* left_ = nullptr;
    GxSprite* centre_ = nullptr;
    GxSprite* right_ = nullptr;
    GxSprite* bottomLeft_ = nullptr;
    GxSprite* bottom_ = nullptr;
    GxSprite* bottomRight_ = nullptr;
    bool opacityModifyRGB_ = false;
    uint8_t opacity_ = 255;
    gxColor3B color_ = {255, 255, 255};
};

}  // namespace gx::extension
