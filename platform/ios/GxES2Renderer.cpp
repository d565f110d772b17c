/*
 * Creates and sizes the OpenGL ES 2.0 context on a GL layer whose drawable supplies every buffer.
 * initWithDepthFormat turns the depth, pixel and sampling choices into drawable properties,
 * creates the context and binds the layer's framebuffer. resizeFromLayer must be called after
 * that, and again after every size change, to read the backing size and check that the framebuffer
 * is complete. Debug lines are printed only when the environment asks for them.
 */
#include "platform/ios/GxES2Renderer.h"

#include "platform/linux/PlatformLog.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDepthBitsOf16BitDepth = 16;
constexpr int kDepthBitsOf24BitDepth = 24;
constexpr int kStencilBitsOfPackedDepth = 8;

// The renderer's debug lines (its surface's size, its release, with its address) are for whoever
// asks for them with GX_DEBUG_LOG=1: a normal run prints none.
constexpr const char* kDebugLogSetting = "GX_DEBUG_LOG";

bool debugLogWanted() {
    const char* value = std::getenv(kDebugLogSetting);
    // Only the exact value "1" turns logging on; "true" or "01" leave it off.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

int depthBitsOf(std::uint32_t depthFormat) {
    if (depthFormat == 0) {
        return 0;
    }
    // Zero means no depth buffer, the packed format gives 24 bits, and any other nonzero format
    // gives 16.
    return depthFormat == GL_DEPTH24_STENCIL8_OES ? kDepthBitsOf24BitDepth : kDepthBitsOf16BitDepth;
}

}  // namespace

void checkGLError(const char* operation, int checkNumber) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::printf("OpenGL error 0x%04X in %s %d\n", error, operation, checkNumber);
    }
}

std::unique_ptr<GxES2Renderer> GxES2Renderer::initWithDepthFormat(std::uint32_t depthFormat, std::uint32_t pixelFormat,
                                                                  void*, bool multiSampling,
                                                                  std::uint32_t numberOfSamples,
                                                                  gx::platform::GLLayer& layer) {
    std::unique_ptr<GxES2Renderer> renderer(new GxES2Renderer(layer));
    renderer->depthFormat_ = depthFormat;
    renderer->pixelFormat_ = pixelFormat;
    renderer->multiSampling_ = multiSampling;
    // Without multisampling the requested sample count is ignored and zero samples are asked for.
    renderer->samplesToUse_ = multiSampling ? numberOfSamples : 0;

    gx::platform::DrawableProperties properties = layer.drawableProperties();
    properties.rgb565 = pixelFormat == GL_RGB565;
    properties.depthBits = depthBitsOf(depthFormat);
    // The packed depth format serves as the stencil buffer too.
    properties.stencilBits = depthFormat == GL_DEPTH24_STENCIL8_OES ? kStencilBitsOfPackedDepth : 0;
    properties.samples = static_cast<int>(renderer->samplesToUse_);
    if (!layer.createContext(properties)) {
        // The renderer built above is destroyed on this return, so the caller gets only null.
        return nullptr;
    }
    renderer->defaultFramebuffer_ = layer.framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->defaultFramebuffer_);
    checkGLError("GxES2Renderer::initWithDepthFormat", kCheckAfterCreation);
    return renderer;
}

GxES2Renderer::~GxES2Renderer() {
    if (debugLogWanted()) {
        gx::platform::platformLog("gx: deallocing %s", description().c_str());
    }
}

bool GxES2Renderer::resizeFromLayer(gx::platform::GLLayer& layer) {
    // A failed make-current is only logged; sizing and binding still go ahead.
    if (!layer.makeCurrent()) {
        gx::platform::platformLog("failed to call context");
    }
    backingWidth_ = layer.pixelWidth();
    backingHeight_ = layer.pixelHeight();
    if (debugLogWanted()) {
        gx::platform::platformLog("gx: surface size: %dx%d", backingWidth_, backingHeight_);
    }
    defaultFramebuffer_ = layer.framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    checkGLError("GxES2Renderer::resizeFromLayer", kCheckAfterColourBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        gx::platform::platformLog("Failed to make complete framebuffer object 0x%X", status);
        return false;
    }
    return true;
}

std::string GxES2Renderer::description() const {
    char text[96];
    // The address is printed as at least eight hex digits; the 96-byte buffer fits the fixed text,
    // the address and two int sizes.
    std::snprintf(text, sizeof text, "<GxES2Renderer = %08lX | size = %ix%i>",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), backingWidth_, backingHeight_);
    return text;
}
