#pragma once

#include "engine/core/GxObject.h"

namespace oruk {

// Posted through the engine's notification centre when a game controller connects or
// disconnects; its object is a gx::GxBool holding `connected`.
constexpr const char* kControllerNotification = "ControllerNotification";

void postControllerNotification(bool connected);
// Registers the target for the notification from any sender; a target already observing it stays
// registered once.
void addControllerObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
void removeControllerObserver(gx::GxObject* target);

}  // namespace oruk
