/*
 * Swaps the bound framebuffer and clear colour for the grabber's own between beforeRender and
 * afterRender. The old values are kept in members, so each beforeRender must be matched by its
 * afterRender before the next beforeRender.
 */
#include "engine/gl/GxGrabber.h"

#include "engine/gl/GxGLFunctions.h"

namespace gx {

GxGrabber::GxGrabber()
{
    gxGL().GenFramebuffers(1, &framebuffer_);
}

GxGrabber::~GxGrabber()
{
    if (framebuffer_ != 0) {
        gxGL().DeleteFramebuffers(1, &framebuffer_);
    }
}

void GxGrabber::beforeRender(GxTexture2D* /*texture*/)
{
    // The old binding is read before the bind below overwrites it.
    gxGL().GetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    gxGL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gxGL().GetFloatv(GL_COLOR_CLEAR_VALUE, savedClearColor_);
    gxGL().ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gxGL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GxGrabber::afterRender(GxTexture2D* /*texture*/)
{
    gxGL().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
    gxGL().ClearColor(savedClearColor_[0], savedClearColor_[1], savedClearColor_[2], savedClearColor_[3]);
}

}  // namespace gx
