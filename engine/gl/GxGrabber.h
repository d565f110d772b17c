#pragma once

#include <GLES2/gl2.h>

namespace gx {

class GxTexture2D;

// Redirects drawing into its own framebuffer between beforeRender and afterRender, starting from a
// clear (0, 0, 0, 0) picture, and puts the previous framebuffer and clear colour back afterwards.
class GxGrabber {
public:
    GxGrabber();
    ~GxGrabber();
    GxGrabber(const GxGrabber&) = delete;
    GxGrabber& operator=(const GxGrabber&) = delete;

    // The texture argument is not used.
    void beforeRender(GxTexture2D* texture);
    void afterRender(GxTexture2D* texture);

    GLuint getFramebuffer() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0;
    GLint savedFramebuffer_ = 0;
    GLfloat savedClearColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gx
