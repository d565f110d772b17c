#pragma once

namespace gx::platform {

// Pixels per point of the main display: 2 on a dense screen, else 1 (also while the window system is
// not started, as in headless runs).
float hostScreenScale();

}  // namespace gx::platform
