#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/scene/GxNodeRGBA.h"

namespace gx {

// A member operation of the target that receives the activated item.
typedef void (GxObject::*SEL_MenuHandler)(GxObject* sender);
#define menu_selector(_SELECTOR) static_cast<gx::SEL_MenuHandler>(&_SELECTOR)

// A node a menu can activate: calls its target's handler with itself when enabled.
class GxMenuItem : public GxNodeRGBA {
public:
    GxMenuItem();
    ~GxMenuItem() override;

    // The target is not retained.
    void setTarget(GxObject* target, SEL_MenuHandler handler);
    // The item's box in its parent's space.
    GxRect rect();

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // Part of the inert script hook: nothing registers a tap handler.
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    virtual bool isSelected();

protected:
    bool selected_ = false;
    bool enabled_ = false;
    GxObject* target_ = nullptr;
    SEL_MenuHandler handler_ = nullptr;
    int scriptTapHandler_ = 0;
};

}  // namespace gx
