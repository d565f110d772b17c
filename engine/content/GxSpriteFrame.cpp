/*
 * Keeps one frame's rectangle, offset and untrimmed size in pixels and derives the point values by
 * dividing them by the director's content scale factor. The texture is either held and retained,
 * or fetched from the texture cache by file name each time it is asked for. A copy carries the
 * same pixel values and file name and holds the same texture.
 */
#include "engine/content/GxSpriteFrame.h"

#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/scene/GxDirector.h"

namespace gx {

namespace {

float contentScale()
{
    return GxDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

GxSpriteFrame::~GxSpriteFrame()
{
    gxReleaseIfHeld(texture_);
}

GxSpriteFrame* GxSpriteFrame::createWithTexture(GxTexture2D* texture, const GxRect& rect)
{
    // Points become pixels: at scale 2, the rect (10,20,30,40) becomes (20,40,60,80), with a zero
    // offset and an original size equal to the rect size.
    const float scale = contentScale();
    const GxRect rectInPixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                              rect.size.height * scale);
    return createWithTexture(texture, rectInPixels, false, GxPoint(), rectInPixels.size);
}

GxSpriteFrame* GxSpriteFrame::createWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated,
                                                const GxPoint& offset, const GxSize& originalSize)
{
    auto* frame = new GxSpriteFrame();
    return gxAutoreleaseIfInitialized(frame, frame->initWithTexture(texture, rect, rotated, offset, originalSize));
}

void GxSpriteFrame::setPixelValues(const GxRect& rect, bool rotated, const GxPoint& offset,
                                   const GxSize& originalSize)
{
    const float scale = contentScale();
    rectInPixels_ = rect;
    // Point values are the pixels divided by the scale: at scale 2, the pixels (20,40,60,80) give
    // (10,20,30,40).
    rect_ = GxRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale);
    offsetInPixels_ = offset;
    offset_ = GxPoint(offset.x / scale, offset.y / scale);
    originalSizeInPixels_ = originalSize;
    originalSize_ = GxSize(originalSize.width / scale, originalSize.height / scale);
    rotated_ = rotated;
}

bool GxSpriteFrame::initWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated, const GxPoint& offset,
                                    const GxSize& originalSize)
{
    gxReplaceRetained(texture_, texture);
    setPixelValues(rect, rotated, offset, originalSize);
    return true;
}

bool GxSpriteFrame::initWithTextureFilename(const char* fileName, const GxRect& rect, bool rotated,
                                            const GxPoint& offset, const GxSize& originalSize)
{
    // Any held texture is dropped, so getTexture falls back to the file name.
    gxReplaceRetained(texture_, static_cast<GxTexture2D*>(nullptr));
    // A null file name is stored as empty, so getTexture then returns null.
    textureFilename_ = fileName != nullptr ? fileName : "";
    setPixelValues(rect, rotated, offset, originalSize);
    return true;
}

GxTexture2D* GxSpriteFrame::getTexture()
{
    if (texture_ != nullptr) {
        return texture_;
    }
    if (!textureFilename_.empty()) {
        // The cached texture is returned but not stored in texture_.
        return GxTextureCache::sharedTextureCache()->addImage(textureFilename_.c_str());
    }
    return nullptr;
}

void GxSpriteFrame::setTexture(GxTexture2D* texture)
{
    if (texture != texture_) {
        gxReplaceRetained(texture_, texture);
    }
}

GxObject* GxSpriteFrame::copyWithZone(GxZone* /*zone*/)
{
    // The copy is not autoreleased; the file name init clears its texture, and setTexture then
    // gives it the same one.
    auto* copy = new GxSpriteFrame();
    copy->initWithTextureFilename(textureFilename_.c_str(), rectInPixels_, rotated_, offsetInPixels_,
                                  originalSizeInPixels_);
    copy->setTexture(texture_);
    return copy;
}

}  // namespace gx
