#include "platform/linux/OffscreenLayer.h"

#include <GLES2/gl2.h>

namespace gx::platform {

bool OffscreenLayer::createContext(const DrawableProperties&) {
    return context_.create(width_, height_);
}

void OffscreenLayer::present() {
    // Nothing is shown, but the frame must be complete before anyone reads it back.
    glFinish();
    ++presentCount_;
}

}  // namespace gx::platform
