#pragma once

namespace gx {

class GxImage;

// The director's statistics digits: a 256 x 32 picture holding, from its left edge, the full stop,
// the slash and the digits 0 to 9 in cells 12 pixels wide, white on transparent. A new image the
// caller releases, or null when it cannot be made.
GxImage* gxCreateStatsImage();

}  // namespace gx
