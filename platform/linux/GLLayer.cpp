/*
 * Reads the layer's colour buffer back into memory, binding the layer's framebuffer only for the
 * read.
 */
#include "platform/linux/GLLayer.h"

#include <GLES2/gl2.h>

namespace gx::platform {

std::vector<std::uint8_t> GLLayer::readPixels() {
    const int width = pixelWidth();
    const int height = pixelHeight();
    std::vector<std::uint8_t> pixels;
    if (width <= 0 || height <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    GLint boundFramebuffer = 0;
    // The caller's binding is saved and restored, so reading leaves later drawing aimed where it
    // was.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    // Alignment 1 keeps rows tightly packed at width times 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    return pixels;
}

}  // namespace gx::platform
