#pragma once

namespace gx {

// Releases the program the drawing primitives share, when they hold one, and marks them
// uninitialised. The director calls it when it is purged.
void gxDrawFree();

}  // namespace gx
