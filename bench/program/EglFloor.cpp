// The floor of a cold start: a process that makes an OpenGL ES 2.0 context on the same headless EGL
// platform as the program, draws one frame (a clear and a triangle into a framebuffer object of the
// program's size), waits for it and reads a pixel back. Exit status 0 when the pixel is the triangle's.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace {

// The framebuffer's size; the pixel read back is its centre, (240, 160).
constexpr int kWidth = 480;
constexpr int kHeight = 320;

const char* const kVertexShader = "attribute vec2 position;\n"
                                  "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
// Every fragment is the same orange, so any covered pixel reads back as red 255, blue 0.
const char* const kFragmentShader = "precision mediump float;\n"
                                    "void main() { gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n";

// The compile status is not queried; a shader that fails shows up only as a wrong pixel at the
// end.
GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool drawOneFrame() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A null data pointer allocates the texture with undefined contents; the clear below gives
    // every pixel a value.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // An incomplete framebuffer ends the frame before any draw call and makes the process exit
    // with 1.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, compiled(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compiled(GL_FRAGMENT_SHADER, kFragmentShader));
    // The attribute index is bound before linking, so index 0 given to glVertexAttribPointer below
    // feeds `position`.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    glUseProgram(program);
    glViewport(0, 0, kWidth, kHeight);
    // The clear colour reads back as red 0, blue about 51, and so fails the check on the last
    // line.
    glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The corners (-1,-1), (3,-1) and (-1,3) make one triangle that covers the whole clip square,
    // so the centre pixel is always inside it.
    const GLfloat triangle[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    // A client-side array with no buffer bound, which ES 2.0 accepts.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    GLubyte pixel[4] = {};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Green is not checked; red and blue alone tell the triangle from the clear colour.
    return pixel[0] == 255 && pixel[2] == 0;
}

}  // namespace

int main() {
    // The Mesa surfaceless platform needs no window system.
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) {
        std::fprintf(stderr, "egl floor: no EGL display\n");
        return 1;
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // No config and, below, no surfaces: drawing goes only to the framebuffer object.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        std::fprintf(stderr, "egl floor: no GL ES 2.0 context\n");
        return 1;
    }
    if (!drawOneFrame()) {
        std::fprintf(stderr, "egl floor: the frame was not drawn\n");
        return 1;
    }
    // The context is released from the thread before it is destroyed, and the display is
    // terminated last.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return 0;
}
