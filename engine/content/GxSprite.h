#pragma once

#include "engine/content/GxTextureProtocol.h"
#include "engine/content/GxVertexTypes.h"
#include "engine/core/GxAffineTransform.h"
#include "engine/core/GxGeometry.h"
#include "engine/scene/GxNodeRGBA.h"

#include <cstdint>

namespace gx {

class GxSpriteBatchNode;
class GxSpriteFrame;
class GxTexture2D;
class GxTextureAtlas;

// The textured rectangle: one rectangle of a texture (possibly stored rotated by 90 degrees), flipped,
// tinted and faded. Self-rendered it draws one triangle strip; batched it keeps its quad in its batch
// node's atlas and only marks itself dirty when its transform changes.
class GxSprite : public GxNodeRGBA, public GxTextureProtocol {
public:
    // Atlas index of a sprite without a quad in an atlas.
    static constexpr std::uint32_t kNoAtlasIndex = 0xFFFFFFFF;
    static constexpr const char* kWhiteTextureKey = "gx_2x2_white_image";

    GxSprite() = default;
    ~GxSprite() override;

    static GxSprite* create();
    static GxSprite* createWithSpriteFrame(GxSpriteFrame* spriteFrame);

    bool init() override;
    virtual bool initWithTexture(GxTexture2D* texture);
    virtual bool initWithTexture(GxTexture2D* texture, const GxRect& rect);
    virtual bool initWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(GxSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const GxRect& rect);

    void setTexture(GxTexture2D* texture) override;
    GxTexture2D* getTexture() override;
    void setBlendFunc(gxBlendFunc blendFunc) override;
    gxBlendFunc getBlendFunc() override;
    virtual GxSpriteBatchNode* getBatchNode();
    virtual void setBatchNode(GxSpriteBatchNode* batchNode);
    virtual void setTextureRect(const GxRect& rect);
    virtual void setTextureRect(const GxRect& rect, bool rotated, const GxSize& untrimmedSize);
    virtual void setVertexRect(const GxRect& rect);
    virtual void setDisplayFrame(GxSpriteFrame* spriteFrame);
    virtual bool isFrameDisplayed(GxSpriteFrame* spriteFrame);
    // A new autoreleased frame of what the sprite shows.
    virtual GxSpriteFrame* displayFrame();
    // Nothing for an animation the cache does not hold or an index outside its frames.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, std::uint32_t frameIndex);
    virtual bool isDirty();
    virtual void setDirty(bool dirty);
    virtual void setTextureCoords(const GxRect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);

    void setFlipX(bool flipX);
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flipY);
    bool isFlipY() const { return flipY_; }
    void updateColor();

    const gxV3F_C4B_T2F_Quad& getQuad() const { return quad_; }
    const GxRect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    const GxPoint& getOffsetPosition() const { return offsetPosition_; }
    std::uint32_t getAtlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(std::uint32_t atlasIndex) { atlasIndex_ = atlasIndex; }
    GxTextureAtlas* getTextureAtlas() const { return textureAtlas_; }

    // Transform setters: a batched sprite marks itself (and its sprite children) dirty.
    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    using GxNode::setScale;
    void setPosition(const GxPoint& position) override;
    using GxNode::setPosition;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const GxPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;
    void ignoreAnchorPointForPosition(bool ignore) override;

    using GxNode::addChild;
    // A batched sprite takes only sprite children; others are refused.
    void addChild(GxNode* child, std::int32_t zOrder, std::int32_t tag) override;
    using GxNode::removeChild;
    void removeChild(GxNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(GxNode* child, std::int32_t zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void updateTransform() override;

    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

private:
    // After a transform change of a batched sprite.
    void markBatchedDirty();
    // Positions of the four corners from the offset position and the rect size.
    void setSelfRenderedVertices();

    GxTextureAtlas* textureAtlas_ = nullptr;      // the batch node's, not retained
    std::uint32_t atlasIndex_ = kNoAtlasIndex;
    GxSpriteBatchNode* batchNode_ = nullptr;      // not retained
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    bool hasChildren_ = false;
    bool shouldBeHidden_ = false;
    GxAffineTransform transformToBatch_ = GxAffineTransformIdentity;
    gxBlendFunc blendFunc_ = {0, 0};
    GxTexture2D* texture_ = nullptr;              // retained
    GxRect rect_;
    bool rectRotated_ = false;
    GxPoint offsetPosition_;
    GxPoint unflippedOffsetPositionFromCenter_;
    gxV3F_C4B_T2F_Quad quad_{};
    bool opacityModifyRGB_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace gx
