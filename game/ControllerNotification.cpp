/*
 * Wraps the engine notification centre to post and observe the controller connection notification.
 */
#include "game/ControllerNotification.h"

#include "engine/core/GxBool.h"
#include "engine/core/GxNotificationCenter.h"

namespace oruk {

void postControllerNotification(bool connected) {
    gx::GxBool* value = new gx::GxBool(connected);
    gx::GxNotificationCenter::sharedNotificationCenter()->postNotification(kControllerNotification, value);
    // The creation reference is dropped once postNotification returns.
    value->release();
}

void addControllerObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    // The null sender lets the target hear the notification from any poster.
    gx::GxNotificationCenter::sharedNotificationCenter()->addObserver(target, selector, kControllerNotification,
                                                                      nullptr);
}

void removeControllerObserver(gx::GxObject* target) {
    gx::GxNotificationCenter::sharedNotificationCenter()->removeObserver(target, kControllerNotification);
}

}  // namespace oruk
