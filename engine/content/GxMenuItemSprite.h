#pragma once

#include "engine/content/GxMenuItem.h"

namespace gx {

// A menu item showing one of three child images (normal, selected, disabled) by its state. The
// image fields hold no reference of their own: the children array does.
class GxMenuItemSprite : public GxMenuItem {
public:
    static constexpr int32_t kNormalTag = 1;
    static constexpr int32_t kSelectedTag = 2;
    static constexpr int32_t kDisabledTag = 3;

    bool initWithNormalSprite(GxNode* normal, GxNode* selected, GxNode* disabled, GxObject* target,
                              SEL_MenuHandler handler);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    virtual GxNode* getNormalImage();
    // The item takes the image's size; no image gives a zero size.
    virtual void setNormalImage(GxNode* image);
    virtual GxNode* getSelectedImage();
    virtual void setSelectedImage(GxNode* image);
    virtual GxNode* getDisabledImage();
    virtual void setDisabledImage(GxNode* image);
    virtual void updateImagesVisibility();

protected:
    GxMenuItemSprite() = default;

private:
    // Swaps the child held in the field for the image under the tag.
    void replaceImage(GxNode*& field, GxNode* image, int32_t tag);

    GxNode* normalImage_ = nullptr;
    GxNode* selectedImage_ = nullptr;
    GxNode* disabledImage_ = nullptr;
};

}  // namespace gx
