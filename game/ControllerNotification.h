#pragma once

namespace oruk {

// Posted through the engine's notification centre when a game controller connects or
// disconnects; its object is a gx::GxBool holding `connected`.
constexpr const char* kControllerNotification = "ControllerNotification";

void postControllerNotification(bool connected);

}  // namespace oruk
