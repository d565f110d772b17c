/*
 * Builds the window's bounds from the frame's size at origin zero; only the first
 * makeKeyAndVisible tells the root GL view it joined.
 */
#include "platform/ios/AppWindow.h"

AppWindow::AppWindow(const ViewRect& frame) : bounds_{0.0, 0.0, frame.width, frame.height} {
    rootViewController_ = std::make_unique<AppViewController>(bounds_);
}

void AppWindow::makeKeyAndVisible() {
    if (keyWindow_) {
        return;
    }
    keyWindow_ = true;
    if (EAGLView* view = rootViewController_->view()) {
        view->didMoveToWindow();
    }
}
