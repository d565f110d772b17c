/*
 * Shows one of three child images by the item's state: the setters swap the children through
 * replaceImage, and selected, unselected and setEnabled switch their visibility. The normal image
 * sets the item's content size. Without a normal image, selecting and unselecting leave all
 * visibility untouched.
 */
#include "engine/content/GxMenuItemSprite.h"

namespace gx {

bool GxMenuItemSprite::initWithNormalSprite(GxNode* normal, GxNode* selected, GxNode* disabled, GxObject* target,
                                            SEL_MenuHandler handler) {
    // Centred anchor, so the item's position is the middle of its normal image.
    setAnchorPoint(GxPoint(0.5f, 0.5f));
    setTarget(target, handler);
    enabled_ = true;
    selected_ = false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // The normal image's setter has already set the size; this sets it again from the same image.
    if (normalImage_ != nullptr) {
        setContentSize(normalImage_->getContentSize());
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Adds the new image before removing the old one, and puts its anchor at zero so its lower-left
// corner sits at the item's origin; the old child is removed with cleanup.
void GxMenuItemSprite::replaceImage(GxNode*& field, GxNode* image, int32_t tag) {
    if (image != nullptr) {
        addChild(image, 0, tag);
        image->setAnchorPoint(GxPointZero);
    }
    if (field != nullptr) {
        removeChild(field, true);
    }
    field = image;
}

GxNode* GxMenuItemSprite::getNormalImage() { return normalImage_; }

void GxMenuItemSprite::setNormalImage(GxNode* image) {
    // Setting the image already held does nothing, so it is never removed and added again.
    if (image == normalImage_) {
        return;
    }
    replaceImage(normalImage_, image, kNormalTag);
    // A null normal image gives the item a zero size, which no touch can hit.
    setContentSize(image != nullptr ? image->getContentSize() : GxSizeZero);
    updateImagesVisibility();
}

GxNode* GxMenuItemSprite::getSelectedImage() { return selectedImage_; }

void GxMenuItemSprite::setSelectedImage(GxNode* image) {
    if (image == selectedImage_) {
        return;
    }
    replaceImage(selectedImage_, image, kSelectedTag);
    updateImagesVisibility();
}

GxNode* GxMenuItemSprite::getDisabledImage() { return disabledImage_; }

void GxMenuItemSprite::setDisabledImage(GxNode* image) {
    if (image == disabledImage_) {
        return;
    }
    replaceImage(disabledImage_, image, kDisabledTag);
    updateImagesVisibility();
}

void GxMenuItemSprite::selected() {
    GxMenuItem::selected();
    if (normalImage_ == nullptr) {
        return;
    }
    // Selection hides the disabled image and shows the selected image in place of the normal one;
    // with no selected image, the normal image stays shown.
    if (disabledImage_ != nullptr) {
        disabledImage_->setVisible(false);
    }
    if (selectedImage_ != nullptr) {
        normalImage_->setVisible(false);
        selectedImage_->setVisible(true);
    } else {
        normalImage_->setVisible(true);
    }
}

void GxMenuItemSprite::unselected() {
    GxMenuItem::unselected();
    if (normalImage_ == nullptr) {
        return;
    }
    // Unselecting always brings back the normal image, even on a disabled item; setEnabled or
    // updateImagesVisibility restores the disabled look.
    normalImage_->setVisible(true);
    if (selectedImage_ != nullptr) {
        selectedImage_->setVisible(false);
    }
    if (disabledImage_ != nullptr) {
        disabledImage_->setVisible(false);
    }
}

void GxMenuItemSprite::setEnabled(bool enabled) {
    // Visibility is reset only when the flag really changes.
    if (enabled_ != enabled) {
        GxMenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void GxMenuItemSprite::updateImagesVisibility() {
    // The disabled image is shown only when the item is disabled and has one: a disabled item with
    // no disabled image keeps showing its normal image. The selected image is always hidden here.
    const bool showDisabled = !enabled_ && disabledImage_ != nullptr;
    if (normalImage_ != nullptr) {
        normalImage_->setVisible(!showDisabled);
    }
    if (selectedImage_ != nullptr) {
        selectedImage_->setVisible(false);
    }
    if (disabledImage_ != nullptr) {
        disabledImage_->setVisible(showDisabled);
    }
}

}  // namespace gx
