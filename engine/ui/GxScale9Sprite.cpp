/*
 * Draws one texture region as a nine-part grid that can be resized while its corners keep their
 * size. updateWithBatchNode cuts the region by the cap insets into nine sprites inside one batch
 * node, and updatePositions lays them out for the current content size. A size change only marks
 * positions dirty, and visit does the layout before visiting children. Setting cap insets or the
 * single insets recuts the parts from the stored rect and rotation while keeping the content size.
 * Opacity, colour and opacity-modify-RGB are stored here and pushed to each coloured part in the
 * batch.
 */
#include "engine/ui/GxScale9Sprite.h"

#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/core/GxAffineTransform.h"
#include "engine/core/GxArray.h"

namespace gx::extension {
namespace {

// The nine parts share one texture; the batch needs no more room.
constexpr uint32_t kPartCount = 9;
// π/2 in float precision: the turn applied to the cuts of a rotated frame.
constexpr float kQuarterTurn = 1.5707964f;

// Parts' z-orders and tags inside the batch node.
enum PartTag {
    // Each value is the tag its part gets in updateWithBatchNode. The z-order there is separate: 0
    // for the centre, 1 for the edges and 2 for the corners, so corners sit over edges and edges
    // sit over the centre.
    kCentreTag = 0,
    kTopTag = 1,
    kLeftTag = 2,
    kRightTag = 3,
    kBottomTag = 4,
    kTopRightTag = 5,
    kTopLeftTag = 6,
    kBottomRightTag = 7,
    kBottomLeftTag = 8,
};

// A centre part with no width or height has nothing to stretch: the gap stays empty instead of
// scaling by an infinite or undefined factor.
float stretchFactor(float sizable, float centre) { return centre == 0.0f ? 0.0f : sizable / centre; }

// Every child that has a colour, up to the first empty entry.
template <typename Visit>
void forEachColouredChild(GxNode* node, Visit visit) {
    // A node without a children array gets no visits.
    GxArray* children = node->getChildren();
    if (children == nullptr) {
        return;
    }
    for (GxObject* child : *children) {
        // A null entry ends the walk, so entries after it are not visited.
        if (child == nullptr) {
            break;
        }
        if (auto* rgba = dynamic_cast<GxRGBAProtocol*>(child)) {
            visit(rgba);
        }
    }
}

}  // namespace

GxScale9Sprite::GxScale9Sprite() = default;

// Each part field holds the reference from new in makePart, and the batch holds the reference
// taken when it was stored. Both are given back here.
GxScale9Sprite::~GxScale9Sprite() {
    releaseParts();
    gxReleaseIfHeld(scale9Image_);
}

// Nulling each field after release means a later call releases nothing twice. This matters when
// updateWithBatchNode and then the destructor both run it.
void GxScale9Sprite::releaseParts() {
    for (GxSprite** part : {&topLeft_, &top_, &topRight_, &left_, &centre_, &right_, &bottomLeft_, &bottom_,
                            &bottomRight_}) {
        gxReleaseIfHeld(*part);
        *part = nullptr;
    }
}

// init always succeeds and builds no parts. An empty sprite gets its image later, for example
// through setSpriteFrame.
GxScale9Sprite* GxScale9Sprite::create() {
    auto* sprite = new GxScale9Sprite();
    return gxAutoreleaseIfInitialized(sprite, sprite->init());
}

GxScale9Sprite* GxScale9Sprite::createWithSpriteFrame(GxSpriteFrame* spriteFrame) {
    auto* sprite = new GxScale9Sprite();
    return gxAutoreleaseIfInitialized(sprite, sprite->initWithSpriteFrame(spriteFrame));
}

bool GxScale9Sprite::init() { return initWithBatchNode(nullptr, GxRectZero, GxRectZero); }

bool GxScale9Sprite::initWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& rect, bool rotated,
                                       const GxRect& capInsets) {
    // With no batch, no parts are built. scale9Image_ stays null, so the colour and opacity
    // setters return early until a frame is set.
    if (batchNode != nullptr) {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        setAnchorPoint(GxPoint(0.5f, 0.5f));
    }
    // Marks layout pending so the first visit positions the parts.
    positionsAreDirty_ = true;
    return true;
}

bool GxScale9Sprite::initWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& rect, const GxRect& capInsets) {
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

bool GxScale9Sprite::initWithFile(const char* file, const GxRect& rect, const GxRect& capInsets) {
    return initWithBatchNode(GxSpriteBatchNode::create(file, kPartCount), rect, capInsets);
}

// GxRectZero as the insets selects the default thirds grid in updateWithBatchNode.
bool GxScale9Sprite::initWithFile(const char* file, const GxRect& rect) {
    return initWithFile(file, rect, GxRectZero);
}

// The arguments come in the reverse order on purpose. (file, capInsets) would have the same
// signature as (file, rect), so the insets-only overload puts the rect first.
bool GxScale9Sprite::initWithFile(const GxRect& capInsets, const char* file) {
    return initWithFile(file, GxRectZero, capInsets);
}

// A zero rect means the whole texture, and zero insets mean thirds.
bool GxScale9Sprite::initWithFile(const char* file) { return initWithFile(file, GxRectZero, GxRectZero); }

bool GxScale9Sprite::initWithSpriteFrame(GxSpriteFrame* spriteFrame, const GxRect& capInsets) {
    if (spriteFrame == nullptr) {
        return false;
    }
    GxSpriteBatchNode* batch = GxSpriteBatchNode::create(spriteFrame->getTexture(), kPartCount);
    // The frame's rect and rotation are stored by updateWithBatchNode so cap insets can later be
    // recut from the same region.
    return initWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool GxScale9Sprite::initWithSpriteFrame(GxSpriteFrame* spriteFrame) {
    return initWithSpriteFrame(spriteFrame, GxRectZero);
}

bool GxScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, const GxRect& capInsets) {
    // Fails when the shared cache has no frame under this name.
    GxSpriteFrame* frame = GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    if (frame == nullptr) {
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool GxScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) {
    return initWithSpriteFrameName(spriteFrameName, GxRectZero);
}

// The new sprite's reference is not released here; the part field that receives it keeps it. Every
// part draws from the batch's texture.
GxSprite* GxScale9Sprite::makePart(const GxRect& rect, bool rotated) {
    auto* part = new GxSprite();
    part->initWithTexture(scale9Image_->getTexture(), rect, rotated);
    return part;
}

bool GxScale9Sprite::updateWithBatchNode(GxSpriteBatchNode* batchNode, const GxRect& givenRect, bool rotated,
                                         const GxRect& capInsets) {
    if (batchNode == nullptr) {
        return false;
    }
    spriteFrameRotated_ = rotated;
    // Saved before the children are torn down, so a rebuild keeps the colour and opacity already
    // set.
    const uint8_t savedOpacity = getOpacity();
    const gxColor3B savedColor = getColor();

    // Detaches the old batch from this node and drops the old parts' references before new parts
    // are cut.
    removeAllChildrenWithCleanup(true);
    releaseParts();
    // When setCapInsets passes the batch already held, it is left as is; a different batch
    // replaces the held one.
    if (scale9Image_ != batchNode) {
        gxReplaceRetained(scale9Image_, batchNode);
    }
    // Clears the old part sprites out of the batch so only the nine new ones remain inside it.
    scale9Image_->removeAllChildrenWithCleanup(true);

    capInsets_ = capInsets;
    GxRect rect = givenRect;
    // A zero rect means the whole texture: a 90×60 texture gives the rect (0,0,90,60).
    if (rect.equals(GxRectZero)) {
        const GxSize textureSize = scale9Image_->getTexture()->getContentSize();
        rect = GxRect(0, 0, textureSize.width, textureSize.height);
    }
    spriteRect_ = rect;
    // A rebuild resets both sizes to the rect size, discarding any preferred size set earlier.
    originalSize_ = rect.size;
    preferredSize_ = originalSize_;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // Zero insets select a centre third. For 90×60 the insets become (30,20,30,20), leaving
    // 30-wide sides and 20-tall top and bottom bands.
    capInsetsInternal_ = capInsets.equals(GxRectZero) ? GxRect(w / 3, h / 3, w / 3, h / 3) : capInsets;

    // Insets give the left and top offsets plus the centre size; right and bottom are what
    // remains. With a 100×50 rect and insets (10,5,70,30): left 10, centre 70, right 20; top 5,
    // centre 30, bottom 15.
    const float left = capInsetsInternal_.origin.x;
    const float centreWidth = capInsetsInternal_.size.width;
    const float right = w - (left + centreWidth);
    const float top = capInsetsInternal_.origin.y;
    const float centreHeight = capInsetsInternal_.size.height;
    const float bottom = h - (top + centreHeight);

    struct Cut {
        GxSprite** part;
        GxRect rect;
    };
    // Cuts are in rect-local coordinates with y growing down: the top row starts at y 0 and the
    // bottom row at top plus centreHeight.
    Cut cuts[] = {
        {&topLeft_, GxRect(0, 0, left, top)},
        {&top_, GxRect(left, 0, centreWidth, top)},
        {&topRight_, GxRect(left + centreWidth, 0, right, top)},
        {&left_, GxRect(0, top, left, centreHeight)},
        {&centre_, GxRect(left, top, centreWidth, centreHeight)},
        {&right_, GxRect(left + centreWidth, top, right, centreHeight)},
        {&bottomLeft_, GxRect(0, top + centreHeight, left, bottom)},
        {&bottom_, GxRect(left, top + centreHeight, centreWidth, bottom)},
        {&bottomRight_, GxRect(left + centreWidth, top + centreHeight, right, bottom)},
    };
    // Unrotated cuts only need shifting by the rect's origin to land in texture coordinates.
    if (!rotated) {
        for (Cut& cut : cuts) {
            cut.rect.origin.x += rect.origin.x;
            cut.rect.origin.y += rect.origin.y;
            *cut.part = makePart(cut.rect, false);
        }
    } else {
        // For a rotated frame each cut is mapped through a quarter turn offset by the rect's
        // height and origin. Only the turned origin is kept; the part keeps the unrotated width
        // and height and is created as rotated.
        GxAffineTransform turn =
            GxAffineTransformTranslate(GxAffineTransformIdentity, rect.size.height + rect.origin.x, rect.origin.y);
        turn = GxAffineTransformRotate(turn, kQuarterTurn);
        for (Cut& cut : cuts) {
            const GxRect turned = GxRectApplyAffineTransform(cut.rect, turn);
            *cut.part = makePart(GxRect(turned.origin.x, turned.origin.y, cut.rect.size.width, cut.rect.size.height),
                                 true);
        }
    }

    scale9Image_->addChild(centre_, 0, kCentreTag);
    scale9Image_->addChild(top_, 1, kTopTag);
    scale9Image_->addChild(bottom_, 1, kBottomTag);
    scale9Image_->addChild(left_, 1, kLeftTag);
    scale9Image_->addChild(right_, 1, kRightTag);
    scale9Image_->addChild(topLeft_, 2, kTopLeftTag);
    scale9Image_->addChild(topRight_, 2, kTopRightTag);
    scale9Image_->addChild(bottomLeft_, 2, kBottomLeftTag);
    scale9Image_->addChild(bottomRight_, 2, kBottomRightTag);

    // Content size starts at the rect size, and the override marks positions dirty for the next
    // visit.
    setContentSize(rect.size);
    // The old batch was removed from this node above, so the batch is now this node's only child.
    addChild(scale9Image_);

    // The first build has no earlier values to restore. Later builds push the saved opacity and
    // colour onto the fresh parts.
    if (spritesGenerated_) {
        setOpacity(savedOpacity);
        setColor(savedColor);
    }
    spritesGenerated_ = true;
    return true;
}

// Every size change, including setPreferredSize, defers layout to the next visit instead of moving
// parts now.
void GxScale9Sprite::setContentSize(const GxSize& size) {
    GxNodeRGBA::setContentSize(size);
    positionsAreDirty_ = true;
}

void GxScale9Sprite::visit() {
    // Layout runs once per visit, however many size changes came before it.
    if (positionsAreDirty_) {
        updatePositions();
        positionsAreDirty_ = false;
    }
    GxNodeRGBA::visit();
}

void GxScale9Sprite::updatePositions() {
    // Before any batch is set the parts are null, so there is nothing to lay out.
    if (topLeft_ == nullptr || topRight_ == nullptr || bottomRight_ == nullptr || bottomLeft_ == nullptr ||
        centre_ == nullptr) {
        return;
    }
    const GxSize size = getContentSize();
    const GxSize& topLeftSize = topLeft_->getContentSize();
    const GxSize& centreSize = centre_->getContentSize();
    // Sizable space is what the corners leave. Content 200 wide with 30-wide corners leaves 140;
    // over a 30-wide centre that gives a horizontal scale of about 4.67.
    const float sizableWidth = size.width - topLeftSize.width - topRight_->getContentSize().width;
    const float sizableHeight = size.height - topLeftSize.height - bottomRight_->getContentSize().height;
    const float horizontalScale = stretchFactor(sizableWidth, centreSize.width);
    const float verticalScale = stretchFactor(sizableHeight, centreSize.height);
    centre_->setScaleX(horizontalScale);
    centre_->setScaleY(verticalScale);
    const float rescaledWidth = centreSize.width * horizontalScale;
    const float rescaledHeight = centreSize.height * verticalScale;
    // Layout starts from the bottom-left corner with y growing up, the reverse of the top-down cut
    // order.
    const float leftWidth = bottomLeft_->getContentSize().width;
    const float bottomHeight = bottomLeft_->getContentSize().height;

    // A zero anchor makes each position the part's lower-left corner, so the offsets below add up
    // directly.
    for (GxSprite* part : {topLeft_, top_, topRight_, left_, centre_, right_, bottomLeft_, bottom_, bottomRight_}) {
        part->setAnchorPoint(GxPointZero);
    }
    bottomLeft_->setPosition(GxPoint(0, 0));
    bottomRight_->setPosition(GxPoint(leftWidth + rescaledWidth, 0));
    topLeft_->setPosition(GxPoint(0, bottomHeight + rescaledHeight));
    topRight_->setPosition(GxPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    // Side edges stretch only vertically and top and bottom only horizontally, while corners are
    // never scaled.
    left_->setPosition(GxPoint(0, bottomHeight));
    left_->setScaleY(verticalScale);
    right_->setPosition(GxPoint(leftWidth + rescaledWidth, bottomHeight));
    right_->setScaleY(verticalScale);
    bottom_->setPosition(GxPoint(leftWidth, 0));
    bottom_->setScaleX(horizontalScale);
    top_->setPosition(GxPoint(leftWidth, bottomHeight + rescaledHeight));
    top_->setScaleX(horizontalScale);
    centre_->setPosition(GxPoint(leftWidth, bottomHeight));
}

GxSize GxScale9Sprite::getOriginalSize() { return originalSize_; }

GxSize GxScale9Sprite::getPreferredSize() { return preferredSize_; }

// preferredSize_ records the requested size; setContentSize on its own does not change it.
void GxScale9Sprite::setPreferredSize(const GxSize& size) {
    setContentSize(size);
    preferredSize_ = size;
}

GxRect GxScale9Sprite::getCapInsets() { return capInsets_; }

// Recutting resets the content size to the rect size, so the current size is saved and restored
// afterwards.
void GxScale9Sprite::setCapInsets(const GxRect& capInsets) {
    // Without a batch there are no parts to recut, and the insets are not kept.
    if (scale9Image_ == nullptr) {
        return;
    }
    const GxSize contentSize = getContentSize();
    updateWithBatchNode(scale9Image_, spriteRect_, spriteFrameRotated_, capInsets);
    setContentSize(contentSize);
}

void GxScale9Sprite::updateCapInset() {
    GxRect insets;
    // All four zero selects the default thirds grid. Otherwise distances become a rect: a 100×50
    // rect with left 10, top 5, right 20 and bottom 15 gives caps (10,5,70,30).
    if (insetLeft_ == 0 && insetTop_ == 0 && insetRight_ == 0 && insetBottom_ == 0) {
        insets = GxRectZero;
    } else if (!spriteFrameRotated_) {
        insets = GxRect(insetLeft_, insetTop_, spriteRect_.size.width - insetLeft_ - insetRight_,
                        spriteRect_.size.height - insetTop_ - insetBottom_);
    } else {
        // For a rotated frame the origin takes the bottom and left distances in place of left and
        // top.
        insets = GxRect(insetBottom_, insetLeft_, spriteRect_.size.width - insetRight_ - insetLeft_,
                        spriteRect_.size.height - insetTop_ - insetBottom_);
    }
    setCapInsets(insets);
}

float GxScale9Sprite::getInsetLeft() { return insetLeft_; }
float GxScale9Sprite::getInsetTop() { return insetTop_; }
float GxScale9Sprite::getInsetRight() { return insetRight_; }
float GxScale9Sprite::getInsetBottom() { return insetBottom_; }

void GxScale9Sprite::setInsetLeft(float inset) {
    insetLeft_ = inset;
    updateCapInset();
}

void GxScale9Sprite::setInsetTop(float inset) {
    insetTop_ = inset;
    updateCapInset();
}

void GxScale9Sprite::setInsetRight(float inset) {
    insetRight_ = inset;
    updateCapInset();
}

void GxScale9Sprite::setInsetBottom(float inset) {
    insetBottom_ = inset;
    updateCapInset();
}

void GxScale9Sprite::setSpriteFrame(GxSpriteFrame* spriteFrame) {
    if (spriteFrame == nullptr) {
        return;
    }
    GxSpriteBatchNode* batch = GxSpriteBatchNode::create(spriteFrame->getTexture(), kPartCount);
    // The new frame is cut with the default thirds grid. The four fields are cleared directly, not
    // through their setters, because each setter would recut the parts again.
    updateWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), GxRectZero);
    insetLeft_ = 0;
    insetTop_ = 0;
    insetRight_ = 0;
    insetBottom_ = 0;
}

uint8_t GxScale9Sprite::getOpacity() { return opacity_; }

void GxScale9Sprite::setOpacity(uint8_t opacity) {
    if (scale9Image_ == nullptr) {
        return;
    }
    // Without a batch the value is not stored either, so getOpacity keeps its previous value.
    opacity_ = opacity;
    forEachColouredChild(scale9Image_, [&](GxRGBAProtocol* rgba) { rgba->setOpacity(opacity); });
}

void GxScale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    GxNodeRGBA::updateDisplayedOpacity(parentOpacity);
    // The parent's opacity becomes this sprite's own stored opacity and is pushed to the parts.
    setOpacity(parentOpacity);
}

const gxColor3B& GxScale9Sprite::getColor() { return color_; }

void GxScale9Sprite::setColor(const gxColor3B& color) {
    if (scale9Image_ == nullptr) {
        return;
    }
    // Like opacity, the colour is stored only once a batch exists, and then goes to every coloured
    // part.
    color_ = color;
    forEachColouredChild(scale9Image_, [&](GxRGBAProtocol* rgba) { rgba->setColor(color); });
}

void GxScale9Sprite::updateDisplayedColor(const gxColor3B& parentColor) {
    GxNodeRGBA::updateDisplayedColor(parentColor);
    // The parent's colour replaces this sprite's own colour and reaches the parts through
    // setColor.
    setColor(parentColor);
}

void GxScale9Sprite::setOpacityModifyRGB(bool modify) {
    if (scale9Image_ == nullptr) {
        return;
    }
    // Stored only when a batch exists, then applied to each coloured part, so a later rebuild's
    // new parts do not receive it.
    opacityModifyRGB_ = modify;
    forEachColouredChild(scale9Image_, [&](GxRGBAProtocol* rgba) { rgba->setOpacityModifyRGB(modify); });
}

bool GxScale9Sprite::isOpacityModifyRGB() { return opacityModifyRGB_; }

}  // namespace gx::extension
