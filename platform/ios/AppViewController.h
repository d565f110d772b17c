#pragma once

#include "platform/ios/EAGLView.h"

#include <memory>

// The window's root view controller: it owns the GL view (RGBA8 colour, 16-bit depth, no
// multisampling) and fixes the orientation to landscape.
class AppViewController {
public:
    // Interface orientation masks and values.
    static constexpr unsigned kLandscapeOrientations = 24;
    static constexpr int kPreferredOrientation = 3;

    explicit AppViewController(const ViewRect& frame);
    ~AppViewController();
    AppViewController(const AppViewController&) = delete;
    AppViewController& operator=(const AppViewController&) = delete;

    // The GL view, or null when no GL context could be had.
    EAGLView* view() const { return view_.get(); }

    // Purges the director's caches (the base operation is not called).
    void didReceiveMemoryWarning();
    bool shouldAutorotate() const { return true; }
    unsigned supportedInterfaceOrientations() const { return kLandscapeOrientations; }
    int preferredInterfaceOrientationForPresentation() const { return kPreferredOrientation; }

private:
    std::unique_ptr<EAGLView> view_;
};
