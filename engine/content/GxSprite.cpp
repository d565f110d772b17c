/*
 * Draws a textured rectangle, either alone from its own quad in one strip draw, or as one quad in
 * a batch node's texture atlas. The texture rectangle sets the vertex rectangle, the texture
 * coordinates (with rotation and flips) and the quad's offset inside the content size. While
 * batched, the transform setters only mark the sprite dirty; updateTransform later recomputes the
 * corners through the transform to the batch and writes the quad into the atlas at atlasIndex_.
 * Colour and opacity changes recompute the vertex colour, premultiplying by opacity when
 * opacityModifyRGB_ is set.
 */
#include "engine/content/GxSprite.h"

#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxAnimationFrame.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxImage.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"

#include <cstddef>
#include <utility>

namespace gx {

namespace {

// Initial vertex colour, so the texture shows unchanged.
constexpr gxColor4B kOpaqueWhite = {255, 255, 255, 255};
constexpr int kWhiteTextureSide = 2;
constexpr GLsizei kVertexStride = sizeof(gxV3F_C4B_T2F);

// Returns the shared 2x2 white texture, creating and caching it on first use; it can return null
// when the image fails to initialise.
GxTexture2D* whiteTexture()
{
    GxTextureCache* cache = GxTextureCache::sharedTextureCache();
    if (GxTexture2D* texture = cache->textureForKey(GxSprite::kWhiteTextureKey)) {
        return texture;
    }
    const unsigned char white[kWhiteTextureSide * kWhiteTextureSide * 4] = {
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto* image = new GxImage();
    GxTexture2D* texture = nullptr;
    if (image->initWithRawData(white, kWhiteTextureSide, kWhiteTextureSide, 8)) {
        texture = cache->addUIImage(image, GxSprite::kWhiteTextureKey);
    }
    image->release();
    return texture;
}

// Skips a null array and any child that is not a sprite.
template <typename Visit>
void forEachSpriteChild(GxArray* children, Visit visit)
{
    if (children == nullptr) {
        return;
    }
    for (std::uint32_t index = 0; index < children->count(); ++index) {
        if (auto* sprite = dynamic_cast<GxSprite*>(children->objectAtIndex(index))) {
            visit(sprite);
        }
    }
}

}  // namespace

GxSprite::~GxSprite()
{
    gxReleaseIfHeld(texture_);
}

GxSprite* GxSprite::create()
{
    auto* sprite = new GxSprite();
    return gxAutoreleaseIfInitialized(sprite, sprite->init());
}

GxSprite* GxSprite::createWithSpriteFrame(GxSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) {
        return nullptr;
    }
    auto* sprite = new GxSprite();
    return gxAutoreleaseIfInitialized(sprite, sprite->initWithSpriteFrame(spriteFrame));
}

bool GxSprite::init()
{
    // No texture and an empty rect; setTexture substitutes the white texture.
    return initWithTexture(nullptr, GxRect());
}

bool GxSprite::initWithTexture(GxTexture2D* texture)
{
    GxRect rect;
    if (texture != nullptr) {
        // The rect covers the whole texture; with a null texture it stays empty.
        rect.size = texture->getContentSize();
    }
    return initWithTexture(texture, rect);
}

bool GxSprite::initWithTexture(GxTexture2D* texture, const GxRect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool GxSprite::initWithTexture(GxTexture2D* texture, const GxRect& rect, bool rotated)
{
    if (!GxNodeRGBA::init()) {
        return false;
    }
    // Cleared first, because setTexture returns early while a batch node is set.
    batchNode_ = nullptr;
    recursiveDirty_ = false;
    setDirty(false);
    opacityModifyRGB_ = true;
    // Premultiplied-alpha blending by default; setTexture replaces it through updateBlendFunc when
    // the texture changes.
    blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    flipX_ = false;
    flipY_ = false;
    setAnchorPoint(GxPoint(0.5f, 0.5f));
    offsetPosition_ = GxPoint();
    hasChildren_ = false;
    quad_ = gxV3F_C4B_T2F_Quad{};
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = kOpaqueWhite;
    setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureColor));
    // Set before the texture rect, because the texture coordinates divide by this texture's pixel
    // size.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // Resets the atlas index and writes the vertices in local coordinates.
    setBatchNode(nullptr);
    return true;
}

bool GxSprite::initWithSpriteFrame(GxSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) {
        return false;
    }
    // Plain initialisation uses the rect size as content size and no rotation; setDisplayFrame
    // then applies the frame's offset, rotation and original size. A failed init is still reported
    // after that call.
    const bool initialised = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setDisplayFrame(spriteFrame);
    return initialised;
}

bool GxSprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    GxSpriteFrame* frame = GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    return frame != nullptr && initWithSpriteFrame(frame);
}

bool GxSprite::initWithFile(const char* fileName)
{
    GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addImage(fileName);
    if (texture == nullptr) {
        return false;
    }
    GxRect rect;
    rect.size = texture->getContentSize();
    return initWithTexture(texture, rect);
}

bool GxSprite::initWithFile(const char* fileName, const GxRect& rect)
{
    GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addImage(fileName);
    return texture != nullptr && initWithTexture(texture, rect);
}

void GxSprite::setTexture(GxTexture2D* texture)
{
    // A batched sprite draws with its batch node's texture.
    if (batchNode_ != nullptr) {
        return;
    }
    if (texture == nullptr) {
        texture = whiteTexture();
    }
    // Blending is re-chosen only when the texture actually changes, from whether it has
    // premultiplied alpha.
    if (texture != texture_) {
        gxReplaceRetained(texture_, texture);
        updateBlendFunc();
    }
}

GxTexture2D* GxSprite::getTexture()
{
    return texture_;
}

void GxSprite::setBlendFunc(gxBlendFunc blendFunc)
{
    blendFunc_ = blendFunc;
}

gxBlendFunc GxSprite::getBlendFunc()
{
    return blendFunc_;
}

GxSpriteBatchNode* GxSprite::getBatchNode()
{
    return batchNode_;
}

// Batched, the sprite takes the node's atlas and starts from an identity transform; unbatched, it
// has no atlas index and gets local vertices at once.
void GxSprite::setBatchNode(GxSpriteBatchNode* batchNode)
{
    batchNode_ = batchNode;
    if (batchNode != nullptr) {
        transformToBatch_ = GxAffineTransformIdentity;
        textureAtlas_ = batchNode->getTextureAtlas();
        return;
    }
    atlasIndex_ = kNoAtlasIndex;
    textureAtlas_ = nullptr;
    recursiveDirty_ = false;
    setDirty(false);
    setSelfRenderedVertices();
}

// Corners in node space at z 0: offset (2,3) with a 10x20 rect gives bl (2,3) and tr (12,23).
void GxSprite::setSelfRenderedVertices()
{
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bl.vertices = {x1, y1, 0};
    quad_.br.vertices = {x2, y1, 0};
    quad_.tl.vertices = {x1, y2, 0};
    quad_.tr.vertices = {x2, y2, 0};
}

void GxSprite::setTextureRect(const GxRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// Order matters: rectRotated_ is read by setTextureCoords, and contentSize_ and rect_ are read by
// the offset below.
void GxSprite::setTextureRect(const GxRect& rect, bool rotated, const GxSize& untrimmedSize)
{
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    GxPoint relativeOffset = unflippedOffsetPositionFromCenter_;
    if (flipX_) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (flipY_) {
        relativeOffset.y = -relativeOffset.y;
    }
    // Centres the trimmed rect in the content, then shifts it by the frame offset: content 100x80,
    // rect 60x40 and offset (5,0) give (25,20); with flipX the offset becomes -5, giving (15,20).
    offsetPosition_.x = relativeOffset.x + (contentSize_.width - rect_.size.width) / 2;
    offsetPosition_.y = relativeOffset.y + (contentSize_.height - rect_.size.height) / 2;

    // Batched vertices wait for the next updateTransform; unbatched ones are rebuilt now.
    if (batchNode_ != nullptr) {
        setDirty(true);
    } else {
        setSelfRenderedVertices();
    }
}

void GxSprite::setVertexRect(const GxRect& rect)
{
    rect_ = rect;
}

// Converts the rect from points to pixels, then to 0..1 texture coordinates. Scale 2, origin
// (10,0), size 32x16 on a 256x128 texture: left 20/256, right 84/256, top 0, bottom 32/128. It
// leaves the quad unchanged when there is no texture.
void GxSprite::setTextureCoords(const GxRect& rect)
{
    const float scale = GxDirector::sharedDirector()->getContentScaleFactor();
    const GxRect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
    GxTexture2D* texture = batchNode_ != nullptr ? textureAtlas_->getTexture() : texture_;
    if (texture == nullptr) {
        return;
    }
    const auto wide = static_cast<float>(texture->getPixelsWide());
    const auto high = static_cast<float>(texture->getPixelsHigh());
    // A rotated region lies turned in the texture, so its width runs along v and its height along
    // u. The sprite's x axis then follows v, which is why flipX swaps top and bottom here.
    if (rectRotated_) {
        float left = pixels.origin.x / wide;
        float right = (pixels.origin.x + pixels.size.height) / wide;
        float top = pixels.origin.y / high;
        float bottom = (pixels.origin.y + pixels.size.width) / high;
        if (flipX_) {
            std::swap(top, bottom);
        }
        if (flipY_) {
            std::swap(left, right);
        }
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        float left = pixels.origin.x / wide;
        float right = (pixels.origin.x + pixels.size.width) / wide;
        float top = pixels.origin.y / high;
        float bottom = (pixels.origin.y + pixels.size.height) / high;
        if (flipX_) {
            std::swap(left, right);
        }
        if (flipY_) {
            std::swap(top, bottom);
        }
        // Texture v grows downward, so the quad's lower corners take the larger v.
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
}

void GxSprite::setDisplayFrame(GxSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) {
        return;
    }
    // Stored before setTextureRect, which reads the unflipped offset.
    unflippedOffsetPositionFromCenter_ = spriteFrame->getOffset();
    GxTexture2D* texture = spriteFrame->getTexture();
    if (texture != texture_) {
        setTexture(texture);
    }
    rectRotated_ = spriteFrame->isRotated();
    setTextureRect(spriteFrame->getRect(), rectRotated_, spriteFrame->getOriginalSize());
}

// True only when the rect, the texture's GL name and the offset all match exactly; a null texture
// on either side gives false.
bool GxSprite::isFrameDisplayed(GxSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) {
        return false;
    }
    const GxRect& rect = spriteFrame->getRect();
    GxTexture2D* frameTexture = spriteFrame->getTexture();
    const bool sameRect = rect.origin.x == rect_.origin.x && rect.origin.y == rect_.origin.y &&
                          rect.size.width == rect_.size.width && rect.size.height == rect_.size.height;
    const bool sameTexture = frameTexture != nullptr && texture_ != nullptr &&
                             frameTexture->getName() == texture_->getName();
    const GxPoint& offset = spriteFrame->getOffset();
    return sameRect && sameTexture && offset.x == unflippedOffsetPositionFromCenter_.x &&
           offset.y == unflippedOffsetPositionFromCenter_.y;
}

GxSpriteFrame* GxSprite::displayFrame()
{
    // rect_, the offset and the content size are in points; the new frame takes them in pixels, so
    // each is multiplied by the content scale.
    const float scale = GxDirector::sharedDirector()->getContentScaleFactor();
    return GxSpriteFrame::createWithTexture(
        texture_, GxRect(rect_.origin.x * scale, rect_.origin.y * scale, rect_.size.width * scale,
                         rect_.size.height * scale),
        rectRotated_,
        GxPoint(unflippedOffsetPositionFromCenter_.x * scale, unflippedOffsetPositionFromCenter_.y * scale),
        GxSize(contentSize_.width * scale, contentSize_.height * scale));
}

void GxSprite::setDisplayFrameWithAnimationName(const char* animationName, std::uint32_t frameIndex)
{
    GxAnimation* animation = GxAnimationCache::sharedAnimationCache()->animationByName(animationName);
    // An unknown animation or an out-of-range index leaves the frame unchanged.
    if (animation == nullptr || frameIndex >= animation->getFrames()->count()) {
        return;
    }
    auto* frame = static_cast<GxAnimationFrame*>(animation->getFrames()->objectAtIndex(frameIndex));
    setDisplayFrame(frame->getSpriteFrame());
}

bool GxSprite::isDirty()
{
    return dirty_;
}

void GxSprite::setDirty(bool dirty)
{
    dirty_ = dirty;
}

void GxSprite::updateBlendFunc()
{
    // A null texture or straight alpha blends by source alpha; premultiplied textures use GL_ONE,
    // and the colour is then premultiplied too.
    if (texture_ == nullptr || !texture_->hasPremultipliedAlpha()) {
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    } else {
        blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    }
}

void GxSprite::setReorderChildDirtyRecursively()
{
    // Already flagged means the ancestors were flagged as well, which stops repeat walks.
    if (reorderChildDirty_) {
        return;
    }
    reorderChildDirty_ = true;
    // Walks up to, but not including, the batch node, flagging each sprite ancestor.
    for (GxNode* node = parent_; node != nullptr && node != batchNode_; node = node->getParent()) {
        if (auto* sprite = dynamic_cast<GxSprite*>(node)) {
            sprite->setReorderChildDirtyRecursively();
        }
    }
}

void GxSprite::setDirtyRecursively(bool value)
{
    recursiveDirty_ = value;
    setDirty(value);
    if (hasChildren_) {
        forEachSpriteChild(children_, [](GxSprite* child) { child->setDirtyRecursively(true); });
    }
}

void GxSprite::markBatchedDirty()
{
    // Only batched sprites; recursiveDirty_ suppresses repeat marking until updateTransform clears
    // it.
    if (batchNode_ != nullptr && !recursiveDirty_) {
        recursiveDirty_ = true;
        setDirty(true);
        if (hasChildren_) {
            setDirtyRecursively(true);
        }
    }
}

void GxSprite::setFlipX(bool flipX)
{
    if (flipX != flipX_) {
        flipX_ = flipX;
        // Reapplies the current rect so the texture coordinates and the offset take the new flip.
        setTextureRect(rect_, rectRotated_, contentSize_);
    }
}

void GxSprite::setFlipY(bool flipY)
{
    if (flipY != flipY_) {
        flipY_ = flipY;
        setTextureRect(rect_, rectRotated_, contentSize_);
    }
}

void GxSprite::updateColor()
{
    gxColor4B colour = {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    if (opacityModifyRGB_) {
        // Premultiplies by opacity: r 200 at opacity 128 gives 200*128/255 = 100 after integer
        // division.
        colour.r = static_cast<std::uint8_t>(colour.r * displayedOpacity_ / 255);
        colour.g = static_cast<std::uint8_t>(colour.g * displayedOpacity_ / 255);
        colour.b = static_cast<std::uint8_t>(colour.b * displayedOpacity_ / 255);
    }
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = colour;
    if (batchNode_ != nullptr) {
        // With an atlas slot the quad is written at once; without one, dirty makes updateTransform
        // write it later.
        if (atlasIndex_ != kNoAtlasIndex && textureAtlas_ != nullptr) {
            textureAtlas_->updateQuad(quad_, atlasIndex_);
        } else {
            setDirty(true);
        }
    }
}

void GxSprite::setVertexZ(float vertexZ)
{
    GxNodeRGBA::setVertexZ(vertexZ);
    // Each transform setter below leaves the node change to the base class and only marks a
    // batched sprite for recomputation.
    markBatchedDirty();
}

void GxSprite::setScaleX(float scaleX)
{
    GxNodeRGBA::setScaleX(scaleX);
    markBatchedDirty();
}

void GxSprite::setScaleY(float scaleY)
{
    GxNodeRGBA::setScaleY(scaleY);
    markBatchedDirty();
}

void GxSprite::setScale(float scale)
{
    GxNodeRGBA::setScale(scale);
    markBatchedDirty();
}

void GxSprite::setPosition(const GxPoint& position)
{
    GxNodeRGBA::setPosition(position);
    markBatchedDirty();
}

void GxSprite::setSkewX(float skewX)
{
    GxNodeRGBA::setSkewX(skewX);
    markBatchedDirty();
}

void GxSprite::setSkewY(float skewY)
{
    GxNodeRGBA::setSkewY(skewY);
    markBatchedDirty();
}

void GxSprite::setAnchorPoint(const GxPoint& anchorPoint)
{
    GxNodeRGBA::setAnchorPoint(anchorPoint);
    markBatchedDirty();
}

void GxSprite::setVisible(bool visible)
{
    GxNodeRGBA::setVisible(visible);
    markBatchedDirty();
}

void GxSprite::setRotation(float rotation)
{
    GxNodeRGBA::setRotation(rotation);
    markBatchedDirty();
}

void GxSprite::setRotationX(float rotationX)
{
    GxNodeRGBA::setRotationX(rotationX);
    markBatchedDirty();
}

void GxSprite::setRotationY(float rotationY)
{
    GxNodeRGBA::setRotationY(rotationY);
    markBatchedDirty();
}

void GxSprite::ignoreAnchorPointForPosition(bool ignore)
{
    GxNodeRGBA::ignoreAnchorPointForPosition(ignore);
}

void GxSprite::addChild(GxNode* child, std::int32_t zOrder, std::int32_t tag)
{
    if (child == nullptr) {
        return;
    }
    if (batchNode_ != nullptr) {
        // The batch node holds quads of sprites only.
        auto* sprite = dynamic_cast<GxSprite*>(child);
        // A batched sprite accepts only sprites that have no parent and are not itself, because
        // the batch node holds sprite quads only.
        if (sprite == nullptr || child->getParent() != nullptr || child == this) {
            return;
        }
        batchNode_->appendChild(sprite);
        if (!reorderChildDirty_) {
            setReorderChildDirtyRecursively();
        }
    }
    GxNodeRGBA::addChild(child, zOrder, tag);
    hasChildren_ = true;
}

void GxSprite::removeChild(GxNode* child, bool cleanup)
{
    if (batchNode_ != nullptr) {
        if (auto* sprite = dynamic_cast<GxSprite*>(child)) {
            // Takes the sprite's quad out of the atlas before the base class detaches it.
            batchNode_->removeSpriteFromAtlas(sprite);
        }
    }
    GxNodeRGBA::removeChild(child, cleanup);
}

void GxSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (batchNode_ != nullptr) {
        forEachSpriteChild(children_, [this](GxSprite* child) { batchNode_->removeSpriteFromAtlas(child); });
    }
    GxNodeRGBA::removeAllChildrenWithCleanup(cleanup);
    hasChildren_ = false;
}

void GxSprite::reorderChild(GxNode* child, std::int32_t zOrder)
{
    // A null child or an unchanged z order does nothing.
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    if (batchNode_ != nullptr && !reorderChildDirty_) {
        setReorderChildDirtyRecursively();
        batchNode_->setReorderChildDirty();
    }
    GxNodeRGBA::reorderChild(child, zOrder);
}

void GxSprite::sortAllChildren()
{
    // Sorts only when flagged; batched sprites also sort their sprite children, then clear the
    // flag.
    if (!reorderChildDirty_) {
        return;
    }
    GxNodeRGBA::sortAllChildren();
    if (batchNode_ != nullptr) {
        forEachSpriteChild(children_, [](GxSprite* child) { child->sortAllChildren(); });
    }
    reorderChildDirty_ = false;
}

void GxSprite::draw()
{
    GxGLProgram* program = getShaderProgram();
    // A batched sprite returns here and draws nothing; only a self-rendered sprite issues its own
    // draw.
    if (program == nullptr || batchNode_ != nullptr) {
        return;
    }
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();
    gxGLBlendFunc(blendFunc_.src, blendFunc_.dst);
    gxGLBindTexture2D(texture_ != nullptr ? texture_->getName() : 0);
    gxGLEnableVertexAttribs(kGxVertexAttribFlagPosColorTex);
    // The attribute pointers are addresses inside quad_, and the four vertices are drawn as one
    // strip in their order in the quad.
    const auto* base = reinterpret_cast<const unsigned char*>(&quad_);
    gxGL().VertexAttribPointer(kGxVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                               base + offsetof(gxV3F_C4B_T2F, vertices));
    gxGL().VertexAttribPointer(kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                               base + offsetof(gxV3F_C4B_T2F, texCoords));
    gxGL().VertexAttribPointer(kGxVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                               base + offsetof(gxV3F_C4B_T2F, colors));
    gxGL().DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++gxDrawCount;
}

void GxSprite::updateTransform()
{
    // Only a dirty sprite recomputes its quad; the base call below runs either way.
    if (dirty_) {
        auto* parentSprite = parent_ != batchNode_ ? dynamic_cast<GxSprite*>(parent_) : nullptr;
        // An invisible sprite, or one under a hidden parent sprite, collapses all corners to the
        // origin so it covers no pixels.
        if (!visible_ || (parentSprite != nullptr && parentSprite->shouldBeHidden_)) {
            quad_.bl.vertices = quad_.br.vertices = quad_.tl.vertices = quad_.tr.vertices = {0, 0, 0};
            shouldBeHidden_ = true;
        } else {
            shouldBeHidden_ = false;
            // The transform to the batch chains this node's transform onto the parent sprite's; a
            // direct child of the batch node uses its own alone.
            transformToBatch_ = parentSprite == nullptr
                                    ? nodeToParentTransform()
                                    : GxAffineTransformConcat(nodeToParentTransform(), parentSprite->transformToBatch_);
            const GxAffineTransform& t = transformToBatch_;
            const float x1 = offsetPosition_.x;
            const float y1 = offsetPosition_.y;
            const float x2 = x1 + rect_.size.width;
            const float y2 = y1 + rect_.size.height;
            // Affine map x' = a*x + c*y + tx, y' = b*x + d*y + ty; with identity and tx 50,
            // corner(2,3) gives (52,3), at this node's vertex z.
            const auto corner = [&t, this](float x, float y) {
                return gxVertex3F{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, vertexZ_};
            };
            quad_.bl.vertices = corner(x1, y1);
            quad_.br.vertices = corner(x2, y1);
            quad_.tr.vertices = corner(x2, y2);
            quad_.tl.vertices = corner(x1, y2);
        }
        // The quad reaches the atlas only when the sprite holds a slot in one.
        if (textureAtlas_ != nullptr && atlasIndex_ != kNoAtlasIndex) {
            textureAtlas_->updateQuad(quad_, atlasIndex_);
        }
        recursiveDirty_ = false;
        setDirty(false);
    }
    GxNodeRGBA::updateTransform();
}

void GxSprite::setOpacity(std::uint8_t opacity)
{
    GxNodeRGBA::setOpacity(opacity);
    // Each colour and opacity setter lets the base class update the stored values, then rebuilds
    // the vertex colour.
    updateColor();
}

void GxSprite::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    GxNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void GxSprite::setColor(const gxColor3B& color)
{
    GxNodeRGBA::setColor(color);
    updateColor();
}

void GxSprite::updateDisplayedColor(const gxColor3B& parentColor)
{
    GxNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void GxSprite::setOpacityModifyRGB(bool value)
{
    // An unchanged value skips the colour rebuild.
    if (value != opacityModifyRGB_) {
        opacityModifyRGB_ = value;
        updateColor();
    }
}

bool GxSprite::isOpacityModifyRGB()
{
    return opacityModifyRGB_;
}

}  // namespace gx
