/*
 * Runs the engine's director against an offscreen surface under a manual clock, for level tests.
 * open builds the surface, then switches to the manual clock, then takes the shared director and
 * wires a view on the surface into it. tick moves the clock on by one frame period before each
 * main-loop pass. close purges the director and restores the wall clock before the view and
 * surface it was given are destroyed.
 */
#include "tools/levelkit/HeadlessLevelWindow.h"

#include "engine/gl/GxEGLViewProtocol.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"

#include <cmath>

namespace levelkit {

namespace {
// Fixed starting reading of the manual clock, so each opened window begins at the same time.
constexpr gx::gxTimeRecord kClockStart{1000, 0};
}

// The director's view of the window: its frames go to the window's surface, and its end stops the
// frame driver as the program's view does.
class HeadlessView : public gx::GxEGLViewProtocol {
public:
    explicit HeadlessView(gx::platform::HeadlessSurface& surface) : surface_(surface) {}

    void end() override { gx::GxDirectorCaller::destroy(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { surface_.swapBuffers(); }
    void setIMEKeyboardState(bool open) override { surface_.setKeyboardOpen(open); }

private:
    gx::platform::HeadlessSurface& surface_;
};

HeadlessLevelWindow::HeadlessLevelWindow() = default;

HeadlessLevelWindow::~HeadlessLevelWindow() {
    close();
}

bool HeadlessLevelWindow::open(const gx::GxSize& size, float contentScale) {
    // Closing first lets a window be reopened, for example at another size, without the previous
    // director staying set up.
    close();
    // Pixel size is the point size times the scale, rounded: 480 × 320 points at 1.5 give 720 ×
    // 480 pixels.
    const float pixelWidth = std::round(size.width * contentScale);
    const float pixelHeight = std::round(size.height * contentScale);
    surface_ = std::make_unique<gx::platform::HeadlessSurface>();
    if (!surface_->create(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight))) {
        // On failure nothing else has been set up and director_ stays null, so isOpen reports
        // false.
        surface_.reset();
        return false;
    }
    gx::GxTime::useManualClock(kClockStart);
    director_ = gx::GxDirector::sharedDirector();
    // The view takes this window's pixels and shows size points on them.
    view_ = std::make_unique<HeadlessView>(*surface_);
    view_->setFrameSize(pixelWidth, pixelHeight);
    view_->setDesignResolutionSize(size.width, size.height, gx::kResolutionExactFit);
    director_->setOpenGLView(view_.get());
    director_->setContentScaleFactor(contentScale);
    return true;
}

void HeadlessLevelWindow::close() {
    if (director_ == nullptr) {
        return;
    }
    // The director is purged while the view and surface it was pointed at still exist; only after
    // that are they destroyed.
    director_->purgeDirector();
    director_ = nullptr;
    gx::GxTime::useWallClock();
    view_.reset();
    surface_.reset();
}

void HeadlessLevelWindow::tick() {
    // Requires an open window: director_ is dereferenced without a check.
    gx::GxTime::advanceManualClock(gx::GxDirectorCaller::sharedDirectorCaller()->framePeriodMicroseconds());
    director_->mainLoop();
}

}  // namespace levelkit
