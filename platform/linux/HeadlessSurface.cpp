#include "platform/linux/HeadlessSurface.h"

#include <GLES2/gl2.h>

namespace gx::platform {

bool HeadlessSurface::create(int width, int height) {
    return context_.create(width, height);
}

void HeadlessSurface::swapBuffers() {
    // Nothing is shown, but the frame must be complete before anyone reads it back.
    glFinish();
    ++swapCount_;
}

}  // namespace gx::platform
