#include "tools/levelkit/HeadlessLevelWindow.h"

#include "engine/gl/GxEGLView.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"

#include <cmath>

namespace levelkit {

namespace {
constexpr gx::gxTimeRecord kClockStart{1000, 0};
}

HeadlessLevelWindow::~HeadlessLevelWindow() {
    close();
}

bool HeadlessLevelWindow::open(const gx::GxSize& size, float contentScale) {
    close();
    const float pixelWidth = std::round(size.width * contentScale);
    const float pixelHeight = std::round(size.height * contentScale);
    surface_ = std::make_unique<gx::platform::HeadlessSurface>();
    if (!surface_->create(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight))) {
        surface_.reset();
        return false;
    }
    gx::GxTime::useManualClock(kClockStart);
    director_ = gx::GxDirector::sharedDirector();
    // The view lives for the process: it takes this window's pixels and shows size points on them.
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    view->setFrameSize(pixelWidth, pixelHeight);
    view->setDesignResolutionSize(size.width, size.height, gx::kResolutionExactFit);
    director_->setOpenGLView(view);
    director_->setContentScaleFactor(contentScale);
    return true;
}

void HeadlessLevelWindow::close() {
    if (director_ == nullptr) {
        return;
    }
    director_->purgeDirector();
    director_ = nullptr;
    gx::GxTime::useWallClock();
    surface_.reset();
}

void HeadlessLevelWindow::tick() {
    gx::GxTime::advanceManualClock(gx::GxDirectorCaller::sharedDirectorCaller()->framePeriodMicroseconds());
    director_->mainLoop();
}

}  // namespace levelkit
