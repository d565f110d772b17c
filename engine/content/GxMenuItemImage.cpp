/*
 * Builds image menu items whose three images are sprites made from sprite frames, passing each one
 * to the sprite item's image setters.
 */
#include "engine/content/GxMenuItemImage.h"

#include "engine/content/GxSprite.h"

namespace gx {
namespace {

// A null frame becomes a null image, which removes that image from the item.
GxNode* spriteOf(GxSpriteFrame* frame) { return frame != nullptr ? GxSprite::createWithSpriteFrame(frame) : nullptr; }

}  // namespace

GxMenuItemImage::~GxMenuItemImage() = default;

GxMenuItemImage* GxMenuItemImage::create() {
    auto* item = new GxMenuItemImage();
    return gxAutoreleaseIfInitialized(item, item->init());
}

// Starts enabled with no images, no target and no handler.
bool GxMenuItemImage::init() { return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr); }

void GxMenuItemImage::setNormalSpriteFrame(GxSpriteFrame* frame) { setNormalImage(spriteOf(frame)); }

void GxMenuItemImage::setSelectedSpriteFrame(GxSpriteFrame* frame) { setSelectedImage(spriteOf(frame)); }

void GxMenuItemImage::setDisabledSpriteFrame(GxSpriteFrame* frame) { setDisabledImage(spriteOf(frame)); }

}  // namespace gx
