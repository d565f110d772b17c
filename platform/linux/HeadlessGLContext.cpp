/*
 * Makes an OpenGL ES 2.0 context on Mesa's surfaceless EGL display, gives it an offscreen
 * framebuffer built from a texture and a depth buffer, and can preload that driver on a background
 * thread. create first releases anything held, then gets the display, initialises it, binds the
 * API, creates the context, makes it current and builds the framebuffer. Each failure after
 * initialisation calls destroy, which releases whatever was made so far. destroy deletes GL
 * objects only while the context can be made current, and never terminates the display.
 */
#include "platform/linux/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace gx::platform {

namespace {

constexpr EGLint kClientVersion = 2;

void logFailure(const char* what)
{
    // Called right after the failing call, so the EGL error printed is that call's.
    std::fprintf(stderr, "gx: headless GL: %s failed (EGL error 0x%X)\n", what, eglGetError());
}

EGLDisplay surfacelessDisplay()
{
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

// Mesa hands every caller the same display and initialises it once, under its own lock.
HeadlessGLDriverLoad::HeadlessGLDriverLoad()
    : thread_([] {
          // Initialising the shared display here is what loads the driver; releasing the thread
          // frees this thread's EGL state before it ends.
          EGLDisplay display = surfacelessDisplay();
          if (display != EGL_NO_DISPLAY) {
              eglInitialize(display, nullptr, nullptr);
          }
          eglReleaseThread();
      })
{
}

HeadlessGLDriverLoad::~HeadlessGLDriverLoad()
{
    // Blocks until the load has finished, so the driver is loaded by the time this object is gone.
    thread_.join();
}

HeadlessGLContext::~HeadlessGLContext()
{
    destroy();
}

bool HeadlessGLContext::create(int width, int height)
{
    // Any earlier context and framebuffer are released first, so calling create again replaces
    // them with ones of the new size.
    destroy();
    if (width <= 0 || height <= 0) {
        return false;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        logFailure("eglGetPlatformDisplay");
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        logFailure("eglInitialize");
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logFailure("eglBindAPI");
        destroy();
        return false;
    }
    // The surfaceless platform offers no configs; a context without one draws into framebuffer objects.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, kClientVersion, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logFailure("eglCreateContext");
        destroy();
        return false;
    }
    context_ = context;
    if (!makeCurrent()) {
        logFailure("eglMakeCurrent");
        destroy();
        return false;
    }

    width_ = width;
    height_ = height;
    glGenTextures(1, &colourTexture_);
    glBindTexture(GL_TEXTURE_2D, colourTexture_);
    // Null data allocates the texture without filling it; its content is undefined until something
    // is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // 16-bit depth is the only depth format that core OpenGL ES 2.0 requires.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "Failed to make complete framebuffer object 0x%X\n", status);
        destroy();
        return false;
    }
    // The framebuffer stays bound on success, so drawing goes into it at once.
    glViewport(0, 0, width, height);
    return true;
}

bool HeadlessGLContext::makeCurrent() const
{
    return context_ != nullptr && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

std::vector<std::uint8_t> HeadlessGLContext::readPixels() const
{
    // Empty when no context was created, since both sizes are then 0, and nothing is read.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    if (!pixels.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    return pixels;
}

HeadlessGLContext::Pixel HeadlessGLContext::pixelAt(int x, int y) const
{
    Pixel pixel{};
    // Coordinates outside the framebuffer return four zero bytes without touching GL.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    }
    return pixel;
}

void HeadlessGLContext::destroy()
{
    // GL objects can only be deleted while their context is current; when it cannot be made
    // current, their names are simply reset.
    if (context_ != nullptr && makeCurrent()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (framebuffer_ != 0) {
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (depthBuffer_ != 0) {
            glDeleteRenderbuffers(1, &depthBuffer_);
        }
        if (colourTexture_ != 0) {
            glDeleteTextures(1, &colourTexture_);
        }
    }
    framebuffer_ = 0;
    depthBuffer_ = 0;
    colourTexture_ = 0;
    if (display_ != nullptr) {
        // The context is detached from this thread before it is destroyed.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != nullptr) {
            eglDestroyContext(display_, context_);
        }
        // The display stays initialised for the life of the process: Mesa hands every caller the same
        // one, and terminating it would unload the driver under any other context still in use.
        eglReleaseThread();
    }
    context_ = nullptr;
    display_ = nullptr;
    width_ = 0;
    height_ = 0;
}

}  // namespace gx::platform
