#pragma once

#include "engine/core/GxGeometry.h"
#include "platform/linux/HeadlessSurface.h"

#include <memory>

namespace gx {
class GxDirector;
}

namespace levelkit {

class HeadlessView;

// A director drawing into a headless surface, for tests of level files: the window size in points and
// the content scale are chosen per test, as the device's screen and resolution class would choose
// them. Time runs on the manual clock. Closing tears the director down fully (its file lookup,
// caches and notification centre with it), so the next window starts afresh.
class HeadlessLevelWindow {
public:
    HeadlessLevelWindow();
    ~HeadlessLevelWindow();
    HeadlessLevelWindow(const HeadlessLevelWindow&) = delete;
    HeadlessLevelWindow& operator=(const HeadlessLevelWindow&) = delete;

    // A window of size points (size × contentScale pixels). False when GL refuses the surface.
    bool open(const gx::GxSize& size, float contentScale = 1.0f);
    void close();
    bool isOpen() const { return director_ != nullptr; }

    // One display-link tick with the clock moved forward by one frame period.
    void tick();
    gx::GxDirector* director() const { return director_; }
    // The surface the window draws into; null while closed.
    const gx::platform::HeadlessSurface* surface() const { return surface_.get(); }

private:
    std::unique_ptr<gx::platform::HeadlessSurface> surface_;
    std::unique_ptr<HeadlessView> view_;
    gx::GxDirector* director_ = nullptr;
};

}  // namespace levelkit
