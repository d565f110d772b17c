/*
 * Builds the root view controller's GL view and purges the director's cached data whenever the
 * host posts a memory warning.
 */
#include "platform/ios/AppViewController.h"

#include "engine/scene/GxDirector.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

AppViewController::AppViewController(const ViewRect& frame) {
    view_ = EAGLView::viewWithFrame(frame, kEAGLColorFormatRGBA8, kDepthFormat16, false, nullptr, false, 0);
    // The host tells view controllers of memory warnings as well as the application.
    gx::platform::HostNotificationCenter::defaultCenter().addObserver(
        this, gx::platform::kApplicationDidReceiveMemoryWarningNotification,
        [this](const gx::platform::HostNotification&) { didReceiveMemoryWarning(); });
}

AppViewController::~AppViewController() {
    // Removes the observer whose lambda holds this, so no warning reaches a destroyed controller.
    gx::platform::HostNotificationCenter::defaultCenter().removeObserver(this);
}

void AppViewController::didReceiveMemoryWarning() {
    gx::GxDirector::sharedDirector()->purgeCachedData();
}
