#pragma once

#include "engine/scene/GxLayerRGBA.h"

#include <cstdarg>

namespace gx {

class GxArray;
class GxMenuItem;

enum GxMenuState {
    kGxMenuStateWaiting = 0,
    kGxMenuStateTrackingTouch = 1,
};

// A full-screen layer of menu items: tracks one touch at a time, selects the item under the finger
// and activates it when the finger lifts there.
class GxMenu : public GxLayerRGBA {
public:
    // Ahead of ordinary layers, so menus see touches first.
    static constexpr int kHandlerPriority = -128;

    GxMenu() = default;

    static GxMenu* create();
    // A null-terminated list of items.
    static GxMenu* create(GxMenuItem* item, ...);
    static GxMenu* createWithItems(GxMenuItem* firstItem, va_list rest);
    static GxMenu* createWithArray(GxArray* items);

    bool init() override;
    virtual bool initWithArray(GxArray* items);

    void addChild(GxNode* child) override;
    void addChild(GxNode* child, int32_t zOrder) override;
    void addChild(GxNode* child, int32_t zOrder, int32_t tag) override;
    void removeChild(GxNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;
    bool gxTouchBegan(GxTouch* touch, void* event) override;
    void gxTouchMoved(GxTouch* touch, void* event) override;
    void gxTouchEnded(GxTouch* touch, void* event) override;
    void gxTouchCancelled(GxTouch* touch, void* event) override;
    void registerWithTouchDispatcher() override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);

    GxMenuState getMenuState() const { return state_; }
    GxMenuItem* getSelectedItem() const { return selectedItem_; }

protected:
    // The first enabled, visible item whose box holds the touch.
    GxMenuItem* itemForTouch(GxTouch* touch);

    bool enabled_ = false;
    GxMenuState state_ = kGxMenuStateWaiting;
    GxMenuItem* selectedItem_ = nullptr;
};

}  // namespace gx
