#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <string>

namespace gx {

class GxTexture2D;

// One named picture inside a texture: its rectangle, whether it is stored rotated by 90 degrees, and
// how it was trimmed (offset and untrimmed size), kept in points and in pixels (pixels = points x the
// director's content scale factor).
class GxSpriteFrame : public GxObject {
public:
    GxSpriteFrame() = default;
    ~GxSpriteFrame() override;

    // The rect in points; no trimming, not rotated.
    static GxSpriteFrame* createWithTexture(GxTexture2D* texture, const GxRect& rect);
    // Every value in pixels.
    static GxSpriteFrame* createWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated,
                                            const GxPoint& offset, const GxSize& originalSize);

    bool initWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated, const GxPoint& offset,
                         const GxSize& originalSize);
    // The texture is loaded through the texture cache only when asked for.
    bool initWithTextureFilename(const char* fileName, const GxRect& rect, bool rotated, const GxPoint& offset,
                                 const GxSize& originalSize);

    // The frame's texture, else the file's texture from the texture cache, else null.
    GxTexture2D* getTexture();
    void setTexture(GxTexture2D* texture);

    const GxRect& getRect() const { return rect_; }
    const GxRect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const GxPoint& getOffset() const { return offset_; }
    const GxPoint& getOffsetInPixels() const { return offsetInPixels_; }
    const GxSize& getOriginalSize() const { return originalSize_; }
    const GxSize& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    GxObject* copyWithZone(GxZone* zone) override;

private:
    void setPixelValues(const GxRect& rect, bool rotated, const GxPoint& offset, const GxSize& originalSize);

    GxPoint offset_;
    GxSize originalSize_;
    GxRect rectInPixels_;
    bool rotated_ = false;
    GxRect rect_;
    GxPoint offsetInPixels_;
    GxSize originalSizeInPixels_;
    GxTexture2D* texture_ = nullptr;  // retained
    std::string textureFilename_;
};

}  // namespace gx
