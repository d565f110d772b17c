#include "game/ControllerNotification.h"

#include "engine/core/GxBool.h"
#include "engine/core/GxNotificationCenter.h"

namespace oruk {

void postControllerNotification(bool connected) {
    gx::GxBool* value = new gx::GxBool(connected);
    gx::GxNotificationCenter::sharedNotificationCenter()->postNotification(kControllerNotification, value);
    value->release();
}

}  // namespace oruk
