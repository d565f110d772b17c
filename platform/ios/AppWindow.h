#pragma once

#include "platform/ios/AppViewController.h"

#include <memory>

// The application's one window; its root view controller holds the GL view.
class AppWindow {
public:
    explicit AppWindow(const ViewRect& frame);

    AppViewController* rootViewController() const { return rootViewController_.get(); }
    const ViewRect& bounds() const { return bounds_; }
    // The GL view joins the window and starts following the keyboard.
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow_; }
    // The window already fills what it is given.
    void toggleFullscreen() {}

private:
    ViewRect bounds_;
    std::unique_ptr<AppViewController> rootViewController_;
    bool keyWindow_ = false;
};
