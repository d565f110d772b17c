#pragma once

#include "engine/scene/GxLayerRGBA.h"
#include "engine/ui/GxInvocation.h"

namespace gx {
class GxArray;
class GxDictionary;
class GxTouch;
}  // namespace gx

namespace gx::extension {

typedef uint32_t GxControlState;
enum : GxControlState {
    GxControlStateNormal = 1,
    GxControlStateHighlighted = 2,
    GxControlStateDisabled = 4,
};

// Base of touch controls: a coloured layer with a state and flags that calls the target-action
// pairs registered per control event. Touch handling itself belongs to subclasses.
class GxControl : public GxLayerRGBA {
public:
    GxControl();
    ~GxControl() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Targeted and swallowing, at the layer's touch priority.
    void registerWithTouchDispatcher() override;
    // Also handed to every coloured child.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

    virtual GxControlState getState();
    // Enabling gives the normal state, disabling the disabled one.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    virtual void setSelected(bool selected);
    virtual bool isSelected();
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted();
    // Subclasses lay themselves out from their state.
    virtual void needsLayout();
    // Runs the handlers of each event set, lowest event first, in registration order.
    virtual void sendActionsForControlEvents(GxControlEvent controlEvents);
    virtual void addTargetWithActionForControlEvents(GxObject* target, SEL_GxControlHandler action,
                                                     GxControlEvent controlEvents);
    // With neither target nor action, empties the lists of the events named.
    virtual void removeTargetWithActionForControlEvents(GxObject* target, SEL_GxControlHandler action,
                                                        GxControlEvent controlEvents);
    // The touch in this control's space.
    virtual GxPoint getTouchLocation(GxTouch* touch);
    // The touch in the parent's space lies in the bounding box, edges included.
    virtual bool isTouchInside(GxTouch* touch);

    // False when any ancestor is invisible.
    bool hasVisibleParents();

protected:
    // The list of one event, made empty on first use.
    GxArray* dispatchListforControlEvent(GxControlEvent controlEvent);

    bool opacityModifyRGB_ = false;
    GxControlState state_ = GxControlStateNormal;
    bool enabled_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    GxDictionary* dispatchTable_ = nullptr;
};

}  // namespace gx::extension
