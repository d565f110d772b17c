#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx::extension {

// One bit per event a control can send.
typedef uint32_t GxControlEvent;
enum : GxControlEvent {
    GxControlEventTouchDown = 1 << 0,
    GxControlEventTouchDragInside = 1 << 1,
    GxControlEventTouchDragOutside = 1 << 2,
    GxControlEventTouchDragEnter = 1 << 3,
    GxControlEventTouchDragExit = 1 << 4,
    GxControlEventTouchUpInside = 1 << 5,
    GxControlEventTouchUpOutside = 1 << 6,
    GxControlEventTouchCancel = 1 << 7,
    // No control sends it; the tables accept it like the others.
    GxControlEventValueChanged = 1 << 8,
};
constexpr int kGxControlEventTotalNumber = 9;

// A member operation of the target receiving (sender, event). Equal targets and operations compare
// equal, which is what removing a registration relies on.
typedef void (GxObject::*SEL_GxControlHandler)(GxObject* sender, GxControlEvent event);
#define gxcontrol_selector(_SELECTOR) static_cast<gx::extension::SEL_GxControlHandler>(&_SELECTOR)

// One target-action pair registered for one control event. The target is not retained: it must
// outlive the controls it is registered with or remove itself.
class GxInvocation : public GxObject {
public:
    GxInvocation(GxObject* target, SEL_GxControlHandler action, GxControlEvent controlEvent);

    static GxInvocation* create(GxObject* target, SEL_GxControlHandler action, GxControlEvent controlEvent);

    // Calls the target's action with the sender and this invocation's event when both are present.
    void invoke(GxObject* sender);

    virtual SEL_GxControlHandler getAction();
    virtual GxObject* getTarget();
    virtual GxControlEvent getControlEvent();

private:
    SEL_GxControlHandler action_;
    GxObject* target_;
    GxControlEvent controlEvent_;
};

}  // namespace gx::extension
